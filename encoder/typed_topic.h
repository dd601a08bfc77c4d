// SPDX-License-Identifier: MIT
// A Topic that a person typed, checked strictly: the library reads any Topic leniently (unknown
// flag letters ignored, any option character passed on), which turns a typing slip into a run
// without bar codes. Every place where a person types a Topic checks it here first.
#ifndef LUMODB_ENCODER_TYPED_TOPIC_H
#define LUMODB_ENCODER_TYPED_TOPIC_H

#include <cstddef>

namespace lumodb {

// The longest Topic that any interface accepts.
inline constexpr int kMaxTopicLength = 43;

enum class TopicProblem {
  kNone,
  kTooLong,           // more than kMaxTopicLength characters
  kUnknownCode,       // no symbology has the code
  kBadOption,         // not one character, or one that the code does not offer
  kOptionAfterFlags,  // "-" after "."
  kBadFlags,          // lower case, unknown, or more than four flags
};

// Checks a typed Topic (CODE[-OPTION][.FLAGS]); a null Topic is an unknown code. When there is
// a problem and message is given, it receives what is wrong and, where it can be told, what was
// meant ("flags are upper case: B H I A (C39-0.BHA?)"), cut to size - 1 characters.
TopicProblem CheckTypedTopic(const char* topic, char* message = nullptr, std::size_t size = 0);

}  // namespace lumodb

#endif  // LUMODB_ENCODER_TYPED_TOPIC_H
