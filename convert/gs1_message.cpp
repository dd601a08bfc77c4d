// SPDX-License-Identifier: MIT
#include "convert/gs1_message.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "convert/convert_file.h"
#include "encoder/matrix/payment.h"

namespace lumodb {
namespace {

// The longest piece of a person's text repeated in a message.
constexpr int kShownLimit = 40;

int Shown(std::string_view text) {
  return static_cast<int>(text.size() > kShownLimit ? kShownLimit : text.size());
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  a = Trimmed(a);
  b = Trimmed(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// "E128, GDM and DLQR": the codes that take AI fields, from the registry.
std::string Gs1Codes() {
  std::string codes;
  std::string last;
  for (const SymbologyInfo& s : Symbologies()) {
    if (!TakesGs1Fields(s.id)) continue;
    if (!last.empty()) codes += (codes.empty() ? "" : ", ") + last;
    last = s.code;
  }
  return codes.empty() ? last : codes + " and " + last;
}

// A payment field's name: a letter, then letters, digits and '_' (case aside).
bool IsFieldNameShape(std::string_view name) {
  const auto letter = [](char c) { return AsciiLower(c) >= 'a' && AsciiLower(c) <= 'z'; };
  if (name.empty() || !letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

// How messages name a source: "AI (01)", or a payment field's own name.
std::string Label(const AiFieldSource& source) {
  return IsAiShape(source.ai) ? "AI (" + source.ai + ")" : source.ai;
}

}  // namespace

bool ReadAiFieldSource(std::string_view text, AiFieldSource* source, char* why, int whySize) {
  const std::size_t equals = text.find('=');
  const auto say = [&](const char* format, auto... args) {
    std::snprintf(why, static_cast<std::size_t>(whySize), format, Shown(text), text.data(),
                  args...);
    return false;
  };
  if (equals == std::string_view::npos) {
    return say("\"%.*s\" is not AI=FIELD (for example 01=GTIN or 01=2)");
  }
  const std::string_view ai = text.substr(0, equals);
  const std::string_view field = Trimmed(text.substr(equals + 1));
  if (!IsAiShape(ai) && !IsFieldNameShape(ai)) {
    return say("\"%.*s\": the AI before = is not 2 to 4 digits");
  }
  if (field.empty()) return say("\"%.*s\": no field named after =");
  source->ai = std::string(ai);
  for (char& c : source->ai) c = AsciiLower(c);
  source->field = 0;
  source->name.clear();
  const TypedNumber number = ReadTypedNumber(field);
  if (!number.whole) {
    source->name = std::string(field);
  } else if (number.value < 1 || number.value > kMaxFields) {
    return say("\"%.*s\": field %d is not a whole number from 1 to %d",
               static_cast<int>(number.value > 99999 ? 99999 : number.value), kMaxFields);
  } else {
    source->field = static_cast<int>(number.value);
  }
  return true;
}

bool CheckAiFieldSources(std::span<const AiFieldSource> sources, const Topic& topic,
                         bool firstRowNames, char* why, int whySize) {
  const auto size = static_cast<std::size_t>(whySize);
  PaymentForm form{};
  const bool payment = PaymentFormOfCode(topic.id, &form);
  if (!TakesGs1Fields(topic.id) && !payment) {
    std::snprintf(why, size,
                  "AI fields build a GS1 element string, for %s only: %s takes its one field as "
                  "Field#",
                  Gs1Codes().c_str(), Symbologies()[topic.id].code);
    return false;
  }
  if (sources.size() > static_cast<std::size_t>(kMaxGs1Fields)) {
    std::snprintf(why, size, "%zu AI fields: a GS1 symbol holds at most %d", sources.size(),
                  kMaxGs1Fields);
    return false;
  }
  for (const AiFieldSource& source : sources) {
    if (payment && !IsPaymentFieldName(form, source.ai)) {
      std::snprintf(why, size, "'%.*s' is not a field of %s: %s", Shown(source.ai),
                    source.ai.c_str(), Symbologies()[topic.id].code, PaymentFieldNames(form));
      return false;
    }
    if (!payment && !IsAiShape(source.ai)) {
      std::snprintf(why, size, "AI '%.*s' is not 2 to 4 digits", Shown(source.ai),
                    source.ai.c_str());
      return false;
    }
    if (source.field == 0 && !firstRowNames) {
      std::snprintf(why, size,
                    "%s: the field named \"%.*s\" needs FirstRowFields 1 (a first row of "
                    "field names); else give the field's number",
                    Label(source).c_str(), Shown(source.name), source.name.c_str());
      return false;
    }
    if (source.field < 0 || source.field > kMaxFields) {
      std::snprintf(why, size, "%s: field %d is not a whole number from 1 to %d",
                    Label(source).c_str(), source.field, kMaxFields);
      return false;
    }
  }
  return true;
}

Gs1Message::Gs1Message(std::span<const AiFieldSource> sources, int symbologyId)
    : sources_(sources.begin(), sources.end()),
      symbologyId_(symbologyId),
      message_(std::make_unique<char[]>(kRecordBufferSize)) {
  for (std::size_t i = 0; i < sources_.size() && i < std::size(fieldNumbers_); ++i) {
    fieldNumbers_[i] = sources_[i].field;
  }
  message_[0] = '\0';
}

bool Gs1Message::TakeNames(const FieldSlot* fields, int count, char* why, int whySize) {
  const auto size = static_cast<std::size_t>(whySize);
  for (std::size_t i = 0; i < sources_.size() && i < std::size(fieldNumbers_); ++i) {
    const AiFieldSource& source = sources_[i];
    if (source.field != 0) continue;
    int found = 0;
    for (int f = 0; f < count; ++f) {
      if (!SameName(fields[f].text, source.name)) continue;
      if (found) {
        std::snprintf(why, size,
                      "%s: fields %d and %d are both named \"%.*s\": give the field's number",
                      Label(source).c_str(), found, f + 1, Shown(source.name), source.name.c_str());
        return false;
      }
      found = f + 1;
    }
    if (!found) {
      std::snprintf(why, size, "%s: no field of the first row is named \"%.*s\"",
                    Label(source).c_str(), Shown(source.name), source.name.c_str());
      return false;
    }
    fieldNumbers_[i] = found;
  }
  return true;
}

int Gs1Message::MissingField(int count, const char** ai) const {
  for (std::size_t i = 0; i < sources_.size() && i < std::size(fieldNumbers_); ++i) {
    if (fieldNumbers_[i] > count) {
      *ai = sources_[i].ai.c_str();
      return fieldNumbers_[i];
    }
  }
  return 0;
}

bool Gs1Message::Build(const FieldSlot* fields, char* why, int whySize) {
  Gs1Field pairs[kMaxGs1Fields];
  const std::size_t count = std::min(sources_.size(), std::size(pairs));
  for (std::size_t i = 0; i < count; ++i) {
    if (fieldNumbers_[i] < 1) {
      std::snprintf(why, static_cast<std::size_t>(whySize),
                    "%s: the field named \"%.*s\" is not found yet", Label(sources_[i]).c_str(),
                    Shown(sources_[i].name), sources_[i].name.c_str());
      return false;
    }
    pairs[i] = {sources_[i].ai, fields[fieldNumbers_[i] - 1].text};
  }
  PaymentForm form{};
  if (PaymentFormOfCode(symbologyId_, &form)) {
    PaymentField named[kMaxGs1Fields];
    for (std::size_t i = 0; i < count; ++i) named[i] = {pairs[i].ai, pairs[i].value};
    return JoinPaymentFields(form, std::span(named, count), message_.get(), kRecordBufferSize, why,
                             whySize) >= 0;
  }
  return JoinGs1Fields(std::span(pairs, count), message_.get(), kRecordBufferSize, why, whySize) >=
         0;
}

}  // namespace lumodb
