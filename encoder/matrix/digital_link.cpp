// SPDX-License-Identifier: MIT
// GS1 Digital Link URIs, uncompressed, on GS1's own resolver domain.
#include "encoder/matrix/digital_link.h"

#include <cstring>

#include "encoder/digits.h"
#include "lumodb/barcode.h"

namespace lumodb {
namespace {

// A primary key and the qualifiers that may follow it in the path, in the order they must take.
struct LinkKey {
  const char* ai;
  const char* qualifiers[3];
};
// clang-format off
constexpr LinkKey kLinkKeys[] = {
    {"01",   {"22", "10", "21"}},  // GTIN: variant, lot, serial
    {"8006", {"22", "10", "21"}},  // ITIP
    {"8010", {"8011"}},            // CPID: its serial
    {"414",  {"254"}},             // GLN: extension
    {"415",  {"8020"}},            // pay-to GLN: invoice reference
    {"417",  {"7040"}},            // party GLN
    {"8017", {"8019"}},            // GSRNs: service relation instance
    {"8018", {"8019"}},
    {"00",   {}}, {"253", {}}, {"255", {}}, {"401", {}}, {"402", {}}, {"8003", {}}, {"8004", {}},
    {"8013", {}},
};
// clang-format on

const LinkKey* FindLinkKey(std::string_view ai) {
  for (const LinkKey& key : kLinkKeys) {
    if (ai == key.ai) return &key;
  }
  return nullptr;
}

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

int HexValue(char c) {
  if (IsDigit(c)) return DigitValue(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Percent-decodes text into scratch; the decoded view, or an empty one when malformed or out of
// room.
std::string_view Decode(std::string_view text, char* scratch, int capacity, int* used) {
  const int start = *used;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return {};
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return {};
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (*used >= capacity) return {};
    scratch[(*used)++] = c;
  }
  return std::string_view(scratch + start, static_cast<std::size_t>(*used - start));
}

// Adds the element ai=value (value percent-encoded in the URI) to out and checks it.
int AddUriElement(std::string_view ai, std::string_view value, Gs1Elements& out, char* scratch,
                  int capacity, int* used) {
  int aiDigits = 0;
  const AiFormat* format = FindAi(ai, &aiDigits);
  if (!format || aiDigits != static_cast<int>(ai.size())) return kGs1UnknownAi;
  if (out.count == kMaxGs1Elements) return kMatrixTooLong;
  Gs1Element& element = out.element[out.count++];
  std::memcpy(element.ai, ai.data(), ai.size());
  element.ai[ai.size()] = '\0';
  element.format = format;
  element.check = '\0';
  // A GTIN in a URI may be written in 8, 12 or 13 digits; it is the same number in 14.
  if (ai == "01" && value.size() >= 8 && value.size() < 14 && AllDigits(value)) {
    const int pad = 14 - static_cast<int>(value.size());
    if (*used + 14 > capacity) return kMatrixTooLong;
    std::memset(scratch + *used, '0', static_cast<std::size_t>(pad));
    std::memcpy(scratch + *used + pad, value.data(), value.size());
    element.value = std::string_view(scratch + *used, 14);
    *used += 14;
  } else {
    element.value = Decode(value, scratch, capacity, used);
    if (element.value.empty()) return kGs1BadData;
  }
  return CheckElementValue(element);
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

int WriteDigitalLink(const Gs1Elements& elements, char* out, int capacity) {
  int keyIndex = -1;
  const LinkKey* key = nullptr;
  for (int i = 0; i < elements.count && !key; ++i) {
    key = FindLinkKey(elements.element[i].ai);
    if (key) keyIndex = i;
  }
  if (!key) return -kNotDigitalLink;

  // Which elements the path takes: the key and the qualifiers present, in the key's order.
  bool inPath[kMaxGs1Elements] = {};
  int pathOrder[4] = {keyIndex};
  int pathCount = 1;
  inPath[keyIndex] = true;
  for (const char* qualifier : key->qualifiers) {
    if (!qualifier) break;
    const int index = FindElement(elements, qualifier);
    if (index < 0) continue;
    inPath[index] = true;
    pathOrder[pathCount++] = index;
  }

  int length = 0;
  if (capacity < 1) return -kMatrixTooLong;
  out[0] = '\0';
  bool fits = AppendText(kDigitalLinkDomain, out, capacity, &length);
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
  return fits ? length : -kMatrixTooLong;
}

bool LooksLikeUri(std::string_view text) {
  return StartsWithIgnoringCase(text, "https:") || StartsWithIgnoringCase(text, "http:");
}

int ReadDigitalLinkUri(std::string_view uri, Gs1Elements& out, char* scratch, int scratchCapacity) {
  out.count = 0;
  constexpr std::string_view kHttps = "https://";
  if (uri.size() <= kHttps.size() || !StartsWithIgnoringCase(uri, kHttps)) return kNotDigitalLink;
  for (char c : uri) {
    if (c <= ' ' || c > '~') return kNotDigitalLink;
  }
  std::string_view rest = uri.substr(kHttps.size());
  const std::size_t hostEnd = rest.find_first_of("/?#");
  if (hostEnd == 0 || hostEnd == std::string_view::npos) return kNotDigitalLink;
  rest.remove_prefix(hostEnd);
  const std::size_t fragment = rest.find('#');
  if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
  const std::size_t queryStart = rest.find('?');
  std::string_view path = rest.substr(0, queryStart);
  const std::string_view query =
      queryStart == std::string_view::npos ? std::string_view() : rest.substr(queryStart + 1);

  // The path's segments: anything before the primary key (a resolver's own prefix) is passed
  // over; from the key on, segments go in pairs.
  int used = 0;
  const LinkKey* key = nullptr;
  while (!path.empty()) {
    path.remove_prefix(1);  // the "/"
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    if (!key) key = FindLinkKey(segment);
    if (!key) continue;
    if (path.empty()) return kNotDigitalLink;
    path.remove_prefix(1);
    const std::size_t next = path.find('/');
    const std::string_view value = path.substr(0, next);
    path = next == std::string_view::npos ? std::string_view() : path.substr(next);
    const int error = AddUriElement(segment, value, out, scratch, scratchCapacity, &used);
    if (error != kOk) return error;
  }
  if (!key) return kNotDigitalLink;

  // Query parameters named by an AI are data attributes; any others are the link's own.
  std::string_view params = query;
  while (!params.empty()) {
    const std::size_t amp = params.find('&');
    const std::string_view param = params.substr(0, amp);
    params = amp == std::string_view::npos ? std::string_view() : params.substr(amp + 1);
    const std::size_t equals = param.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = param.substr(0, equals);
    if (name.empty() || !AllDigits(name)) continue;
    const int error =
        AddUriElement(name, param.substr(equals + 1), out, scratch, scratchCapacity, &used);
    if (error != kOk) return error;
  }
  return kOk;
}

}  // namespace lumodb
