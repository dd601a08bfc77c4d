// SPDX-License-Identifier: MIT
// GS1 Digital Link URIs, uncompressed.
#include "encoder/gs1/digital_link.h"

#include <cstring>

#include "encoder/digits.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// RFC 3986's unreserved characters stand for themselves; every other byte is percent-encoded.
constexpr bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool AppendEncoded(const Gs1Element& element, char* out, int capacity, int* length) {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < element.Length(); ++i) {
    const char c = element.At(i);
    if (IsUnreserved(c)) {
      if (!AppendText(std::string_view(&c, 1), out, capacity, length)) return false;
    } else {
      const auto u = static_cast<unsigned char>(c);
      const char escaped[3] = {'%', kHex[u >> 4], kHex[u & 15]};
      if (!AppendText(std::string_view(escaped, 3), out, capacity, length)) return false;
    }
  }
  return true;
}

int FindElement(const Gs1Elements& elements, std::string_view ai) {
  for (int i = 0; i < elements.count; ++i) {
    if (ai == elements.element[i].ai) return i;
  }
  return -1;
}

// The qualifier sequence of a key ("22,10,21|235") that holds the most of the elements present.
std::string_view BestSequence(const Gs1Elements& elements, std::string_view sequences) {
  std::string_view best;
  int bestCount = -1;
  while (!sequences.empty()) {
    const std::string_view sequence = TakeUntil(sequences, '|');
    std::string_view rest = sequence;
    int count = 0;
    while (!rest.empty()) count += FindElement(elements, TakeUntil(rest, ',')) >= 0;
    if (count > bestCount) {
      best = sequence;
      bestCount = count;
    }
  }
  return best;
}

// Where ai stands in one of a key's qualifier sequences (the sequence's number and the place in
// it), or false when it qualifies nothing of that key.
bool QualifierPlace(std::string_view sequences, std::string_view ai, int* sequence, int* place) {
  for (int s = 0; !sequences.empty(); ++s) {
    std::string_view rest = TakeUntil(sequences, '|');
    for (int p = 0; !rest.empty(); ++p) {
      if (TakeUntil(rest, ',') == ai) {
        *sequence = s;
        *place = p;
        return true;
      }
    }
  }
  return false;
}

int HexValue(char c) {
  if (IsDigit(c)) return DigitValue(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Percent-decodes text into the elements' storage; false when malformed or out of room.
bool Decode(std::string_view text, Gs1Elements& out, std::string_view* value) {
  const int start = out.used;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return false;
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (out.used >= kGs1StorageSize) return false;
    out.storage[out.used++] = c;
  }
  *value = std::string_view(out.storage + start, static_cast<std::size_t>(out.used - start));
  return true;
}

// Adds the element ai=value (value percent-encoded in the URI) to out and checks its value.
int AddUriElement(std::string_view ai, std::string_view value, Gs1Elements& out, Gs1Report report) {
  const Gs1Ai* row = FindGs1Ai(ai);
  if (!row) {
    return Explain(report, kGs1UnknownAi, "(%.*s) in the URI is not a GS1 Application Identifier",
                   static_cast<int>(ai.size()), ai.data());
  }
  if (out.count == kMaxGs1Elements)
    return Explain(report, kMatrixTooLong, "more than %d AIs", kMaxGs1Elements);
  Gs1Element& element = out.element[out.count++];
  std::memcpy(element.ai, ai.data(), ai.size());
  element.ai[ai.size()] = '\0';
  element.row = row;
  element.check = '\0';
  // A GTIN in a URI may be written in 8, 12 or 13 digits; it is the same number in 14.
  if (ai == "01" && value.size() >= 8 && value.size() < 14 && AllDigits(value)) {
    const int pad = 14 - static_cast<int>(value.size());
    if (out.used + 14 > kGs1StorageSize) return kMatrixTooLong;
    std::memset(out.storage + out.used, '0', static_cast<std::size_t>(pad));
    std::memcpy(out.storage + out.used + pad, value.data(), value.size());
    element.value = std::string_view(out.storage + out.used, 14);
    out.used += 14;
  } else if (!Decode(value, out, &element.value)) {
    return Explain(report, kGs1BadData, "AI (%s): a '%%' in the URI starts no %%XX byte",
                   element.ai);
  }
  return CheckElementValue(element, report);
}

// A URI's scheme is matched ignoring case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != lowerPrefix[i]) return false;
  }
  return true;
}

}  // namespace

int WriteDigitalLink(const Gs1Elements& elements, std::string_view domain, char* out, int capacity,
                     Gs1Report report) {
  int keyIndex = -1;
  for (int i = 0; i < elements.count && keyIndex < 0; ++i) {
    if (elements.element[i].row->dlpkey) keyIndex = i;
  }
  if (keyIndex < 0) {
    return -Explain(report, kNotDigitalLink,
                    "no AI of the element string is a Digital Link primary key");
  }
  const Gs1Element& key = elements.element[keyIndex];

  // The path: the key, then the qualifiers present of its best sequence, in that order.
  bool inPath[kMaxGs1Elements] = {};
  int pathOrder[kMaxGs1Elements] = {keyIndex};
  int pathCount = 1;
  inPath[keyIndex] = true;
  std::string_view sequence = BestSequence(elements, key.row->dlpkey);
  while (!sequence.empty()) {
    const int index = FindElement(elements, TakeUntil(sequence, ','));
    if (index < 0 || inPath[index]) continue;
    inPath[index] = true;
    pathOrder[pathCount++] = index;
  }
  for (int i = 0; i < elements.count; ++i) {
    if (!inPath[i] && !elements.element[i].row->dlAttribute) {
      return -Explain(report, kNotDigitalLink,
                      "AI (%s) is neither a qualifier of AI (%s) nor a Digital Link data attribute",
                      elements.element[i].ai, key.ai);
    }
  }

  int length = 0;
  if (capacity < 1) return -kMatrixTooLong;
  out[0] = '\0';
  bool fits = AppendText(domain, out, capacity, &length);
  for (int p = 0; p < pathCount && fits; ++p) {
    const Gs1Element& element = elements.element[pathOrder[p]];
    fits =
        AppendText("/", out, capacity, &length) && AppendText(element.ai, out, capacity, &length) &&
        AppendText("/", out, capacity, &length) && AppendEncoded(element, out, capacity, &length);
  }
  bool first = true;
  for (int i = 0; i < elements.count && fits; ++i) {
    if (inPath[i]) continue;
    fits = AppendText(first ? "?" : "&", out, capacity, &length) &&
           AppendText(elements.element[i].ai, out, capacity, &length) &&
           AppendText("=", out, capacity, &length) &&
           AppendEncoded(elements.element[i], out, capacity, &length);
    first = false;
  }
  if (!fits) return -Explain(report, kMatrixTooLong, "the URI is too long");
  return length;
}

bool LooksLikeUri(std::string_view text) {
  return StartsWithIgnoringCase(text, "https:") || StartsWithIgnoringCase(text, "http:");
}

int ReadDigitalLinkUri(std::string_view uri, Gs1Elements& out, Gs1Report report) {
  out.count = 0;
  out.used = 0;
  constexpr std::string_view kHttps = "https://";
  if (uri.size() <= kHttps.size() || !StartsWithIgnoringCase(uri, kHttps)) {
    return Explain(report, kNotDigitalLink, "a Digital Link URI starts with https://");
  }
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] <= ' ' || uri[i] > '~') {
      return Explain(report, kNotDigitalLink, "character %zu of the URI is not allowed in a URI",
                     i + 1);
    }
  }
  std::string_view rest = uri.substr(kHttps.size());
  const std::size_t hostEnd = rest.find_first_of("/?#");
  if (hostEnd == 0 || hostEnd == std::string_view::npos) {
    return Explain(report, kNotDigitalLink, "the URI has no host and path");
  }
  rest.remove_prefix(hostEnd);
  rest = rest.substr(0, rest.find('#'));
  const std::size_t queryStart = rest.find('?');
  std::string_view path = rest.substr(0, queryStart);
  std::string_view query =
      queryStart == std::string_view::npos ? std::string_view() : rest.substr(queryStart + 1);

  // The path's segments: anything before the primary key (a resolver's own prefix) is passed
  // over; from the key on, segments go in pairs, the qualifiers in the order of one sequence.
  constexpr int kMaxSegments = 2 * kMaxGs1Elements;
  std::string_view segments[kMaxSegments];
  int segmentCount = 0;
  if (!path.empty()) path.remove_prefix(1);
  while (!path.empty()) {
    if (segmentCount == kMaxSegments)
      return Explain(report, kMatrixTooLong, "the URI's path is too long");
    segments[segmentCount++] = TakeUntil(path, '/');
  }
  const Gs1Ai* key = nullptr;
  int first = 0;
  for (; first < segmentCount && !key; ++first) {
    const Gs1Ai* row = FindGs1Ai(segments[first]);
    if (row && row->dlpkey) key = row;
  }
  int sequence = -1, lastPlace = -1;
  for (int i = first - 1; key && i < segmentCount; i += 2) {
    const std::string_view ai = segments[i];
    if (i > first - 1) {
      int s = 0, place = 0;
      if (!QualifierPlace(key->dlpkey, ai, &s, &place) || (sequence >= 0 && s != sequence) ||
          place <= lastPlace) {
        return Explain(report, kNotDigitalLink, "/%.*s/ may not follow in the path of key (%s)",
                       static_cast<int>(ai.size()), ai.data(), key->ai);
      }
      sequence = s;
      lastPlace = place;
    }
    if (i + 1 == segmentCount) {
      return Explain(report, kNotDigitalLink, "AI (%.*s) has no value in the path",
                     static_cast<int>(ai.size()), ai.data());
    }
    const int error = AddUriElement(ai, segments[i + 1], out, report);
    if (error != kOk) return error;
  }
  if (!key)
    return Explain(report, kNotDigitalLink, "no Digital Link primary key in the URI's path");

  // Query parameters named by digits are AIs and must be data attributes; others are the link's.
  while (!query.empty()) {
    const std::string_view param = TakeUntil(query, '&');
    const std::size_t equals = param.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = param.substr(0, equals);
    if (name.empty() || !AllDigits(name)) continue;
    const int error = AddUriElement(name, param.substr(equals + 1), out, report);
    if (error != kOk) return error;
    const Gs1Element& added = out.element[out.count - 1];
    if (!added.row->dlAttribute) {
      return Explain(report, kNotDigitalLink,
                     "AI (%s) may not stand in the query of a Digital Link URI", added.ai);
    }
  }
  return CheckAssociations(out, report);
}

}  // namespace lumodb
