// SPDX-License-Identifier: MIT
// The Python module "lumodb" over the C interface. The hot path (encode) talks to the CPython
// API directly: a call costs about as much as building its two result strings.
#include <pybind11/pybind11.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "lumodb/barcode.h"
#include "lumodb/lumodb.h"

namespace py = pybind11;

namespace {

// The most pairs a call takes: more than any GS1 symbol holds, so that the library says so.
constexpr std::size_t kMaxPairs = 49;

// The exception type, made once when the module is imported.
PyObject* encodeErrorType = nullptr;
// datetime.date and datetime.datetime, looked up once when the module is imported.
PyObject* dateType = nullptr;
PyObject* datetimeType = nullptr;

// The bytes that stand for a str or bytes argument, kept alive by holder where they are a copy.
// A str becomes UTF-8, the bytes a UTF-8 file holds for the same text; lone surrogates (what
// Python's "surrogateescape" makes of undecodable bytes) go back to the bytes they came from.
const char* ArgumentBytes(PyObject* object, const char* name, py::object& holder) {
  const char* data = nullptr;
  Py_ssize_t size = 0;
  if (PyUnicode_Check(object)) {
    data = PyUnicode_AsUTF8AndSize(object, &size);
    if (!data) {
      PyErr_Clear();
      holder = py::reinterpret_steal<py::object>(
          PyUnicode_AsEncodedString(object, "utf-8", "surrogateescape"));
      if (!holder) throw py::error_already_set();
      data = PyBytes_AS_STRING(holder.ptr());
      size = PyBytes_GET_SIZE(holder.ptr());
    }
  } else if (PyBytes_Check(object)) {
    data = PyBytes_AS_STRING(object);
    size = PyBytes_GET_SIZE(object);
  } else {
    throw py::type_error(std::string(name) + " must be str or bytes, not " +
                         Py_TYPE(object)->tp_name);
  }
  // The library reads NUL-terminated text: a NUL inside would silently cut it.
  if (std::memchr(data, '\0', static_cast<std::size_t>(size))) {
    throw py::value_error(std::string(name) + " contains a NUL character");
  }
  return data;
}

PyObject* Text(const char* bytes) {
  return PyUnicode_DecodeUTF8(bytes, static_cast<Py_ssize_t>(std::strlen(bytes)),
                              "surrogateescape");
}

std::string ErrorText(int code, const char* topic) {
  char text[LUMODB_OUTPUT_SIZE];
  lumodb_error_text(code, topic, text, sizeof(text));
  return text;
}

// The encoder's reason for refusing message: for GS1 data the AI and its rule, for malformed
// UTF-8 where it starts.
std::string ReasonText(const char* topic, const char* message) {
  char text[LUMODB_OUTPUT_SIZE];
  lumodb_error_reason(topic, message, text, sizeof(text));
  return text;
}

[[noreturn]] void RaiseEncodeError(int code, const std::string& text) {
  py::object error = py::reinterpret_borrow<py::object>(encodeErrorType)(text);
  error.attr("code") = code;
  error.attr("text") = text;
  PyErr_SetObject(encodeErrorType, error.ptr());
  throw py::error_already_set();
}

py::tuple Encode(py::handle topicObject, py::handle messageObject) {
  py::object topicHolder, messageHolder;
  const char* topic = ArgumentBytes(topicObject.ptr(), "topic", topicHolder);
  const char* text = ArgumentBytes(messageObject.ptr(), "message", messageHolder);
  char bar[LUMODB_OUTPUT_SIZE], human[LUMODB_OUTPUT_SIZE];
  const int code = lumodb_encode(topic, text, bar, sizeof(bar), human, sizeof(human));
  if (code != LUMODB_OK) RaiseEncodeError(code, ReasonText(topic, text));
  py::object barText = py::reinterpret_steal<py::object>(Text(bar));
  py::object humanText = py::reinterpret_steal<py::object>(Text(human));
  if (!barText || !humanText) throw py::error_already_set();
  return py::make_tuple(barText, humanText);
}

// The (AI, value) pairs of a call, as the C interface reads them; the texts live in holders.
struct Pairs {
  const char* ais[kMaxPairs];
  const char* values[kMaxPairs];
  std::size_t count = 0;
  py::object holders[2 * kMaxPairs];
  char dates[kMaxPairs][11];
};

// A date becomes its ISO text, which the library writes in its AI's form; a datetime is a date
// only at midnight (pandas gives dates so), else its text, which the library refuses as no date.
const char* ValueBytes(PyObject* value, py::object& holder, char* date) {
  if (PyObject_IsInstance(value, dateType) == 1) {
    py::handle object(value);
    const bool datetime = PyObject_IsInstance(value, datetimeType) == 1;
    const bool midnight =
        !datetime ||
        (object.attr("hour").cast<int>() == 0 && object.attr("minute").cast<int>() == 0 &&
         object.attr("second").cast<int>() == 0 && object.attr("microsecond").cast<int>() == 0);
    if (!midnight) {
      holder = py::str(object);
      return PyUnicode_AsUTF8(holder.ptr());
    }
    std::snprintf(date, 11, "%04d-%02d-%02d", object.attr("year").cast<int>(),
                  object.attr("month").cast<int>(), object.attr("day").cast<int>());
    return date;
  }
  if (PyLong_Check(value) && !PyBool_Check(value)) {
    holder = py::str(py::handle(value));
    return PyUnicode_AsUTF8(holder.ptr());
  }
  return ArgumentBytes(value, "value", holder);
}

void ReadPairs(py::handle pairsObject, Pairs& pairs) {
  for (py::handle item : py::iter(pairsObject)) {
    if (pairs.count == kMaxPairs) {
      throw py::value_error("more than " + std::to_string(kMaxPairs) +
                            " pairs: a GS1 symbol holds at most 48 AIs");
    }
    const py::tuple pair = py::reinterpret_borrow<py::object>(PySequence_Tuple(item.ptr()));
    if (!pair || pair.size() != 2) {
      PyErr_Clear();
      throw py::type_error("each pair must be (ai, value)");
    }
    const std::size_t i = pairs.count++;
    pairs.ais[i] = ArgumentBytes(pair[0].ptr(), "ai", pairs.holders[2 * i]);
    pairs.values[i] = ValueBytes(pair[1].ptr(), pairs.holders[2 * i + 1], pairs.dates[i]);
  }
}

// The reason the pairs do not join, raised as EncodeError: a payment's when the Topic is a
// payment code's, else the GS1 element string's.
[[noreturn]] void RaiseJoinError(const Pairs& pairs, const char* topic = nullptr) {
  char element[LUMODB_OUTPUT_SIZE], why[LUMODB_OUTPUT_SIZE];
  int code = topic ? lumodb_join_payment(topic, pairs.ais, pairs.values, pairs.count, element,
                                         sizeof(element), why, sizeof(why))
                   : LUMODB_NOT_GS1_TOPIC;
  if (code == LUMODB_NOT_GS1_TOPIC) {
    code = lumodb_join_gs1(pairs.ais, pairs.values, pairs.count, element, sizeof(element), why,
                           sizeof(why));
  }
  RaiseEncodeError(LUMODB_GS1_FIELDS_INVALID,
                   code == LUMODB_GS1_FIELDS_INVALID ? why : ErrorText(code, ""));
}

py::str JoinGs1(py::handle pairsObject) {
  Pairs pairs;
  ReadPairs(pairsObject, pairs);
  char element[LUMODB_OUTPUT_SIZE];
  const int code =
      lumodb_join_gs1(pairs.ais, pairs.values, pairs.count, element, sizeof(element), nullptr, 0);
  if (code != LUMODB_OK) RaiseJoinError(pairs);
  return py::reinterpret_steal<py::str>(Text(element));
}

py::tuple EncodeGs1(py::handle topicObject, py::handle pairsObject) {
  py::object topicHolder;
  const char* topic = ArgumentBytes(topicObject.ptr(), "topic", topicHolder);
  Pairs pairs;
  ReadPairs(pairsObject, pairs);
  char bar[LUMODB_OUTPUT_SIZE], human[LUMODB_OUTPUT_SIZE];
  const int code = lumodb_encode_gs1(topic, pairs.ais, pairs.values, pairs.count, bar, sizeof(bar),
                                     human, sizeof(human));
  if (code == LUMODB_GS1_FIELDS_INVALID) RaiseJoinError(pairs, topic);
  if (code != LUMODB_OK) {
    // The joined element string gives the encoder's located reason ("AI (17): …").
    char element[LUMODB_OUTPUT_SIZE];
    const bool joined = lumodb_join_gs1(pairs.ais, pairs.values, pairs.count, element,
                                        sizeof(element), nullptr, 0) == LUMODB_OK;
    RaiseEncodeError(code, joined ? ReasonText(topic, element) : ErrorText(code, topic));
  }
  py::object barText = py::reinterpret_steal<py::object>(Text(bar));
  py::object humanText = py::reinterpret_steal<py::object>(Text(human));
  if (!barText || !humanText) throw py::error_already_set();
  return py::make_tuple(barText, humanText);
}

py::str JoinPayment(py::handle topicObject, py::handle pairsObject) {
  py::object topicHolder;
  const char* topic = ArgumentBytes(topicObject.ptr(), "topic", topicHolder);
  Pairs pairs;
  ReadPairs(pairsObject, pairs);
  char payload[LUMODB_OUTPUT_SIZE], why[LUMODB_OUTPUT_SIZE];
  const int code = lumodb_join_payment(topic, pairs.ais, pairs.values, pairs.count, payload,
                                       sizeof(payload), why, sizeof(why));
  if (code == LUMODB_GS1_FIELDS_INVALID) RaiseEncodeError(code, why);
  if (code != LUMODB_OK) RaiseEncodeError(code, ErrorText(code, topic));
  return py::reinterpret_steal<py::str>(Text(payload));
}

py::object FontFamily(py::handle topicObject) {
  py::object holder;
  const char* family = lumodb_font_family(ArgumentBytes(topicObject.ptr(), "topic", holder));
  if (!family) return py::none();
  return py::str(family);
}

py::list SymbologyList(const py::object& rowType) {
  py::list rows;
  const char *code = nullptr, *name = nullptr, *family = nullptr;
  for (std::size_t i = 0; lumodb_symbology(i, &code, &name, &family); ++i) {
    rows.append(rowType(code, name, family));
  }
  return rows;
}

std::string PyErrorText(int code, py::handle topicObject) {
  py::object holder;
  return ErrorText(code, ArgumentBytes(topicObject.ptr(), "topic", holder));
}

// Each docstring opens with its signature in the form that inspect.signature() and help() read
// (pybind11's own would name the parameters' type "handle"); lumodb.pyi has the types.
constexpr char kModuleDoc[] = R"(Bar code font encoding for scripts.

encode(topic, message) turns the message into the character string that a bar code font draws and the
human-readable text printed under the bars, exactly as the lumodb program does for the same
field of a file. Text goes in and comes out as str: a str is encoded as UTF-8 before it reaches
the encoder, so characters above 127 give the same bytes, and the same results or errors, as
they do in a UTF-8 input file; bytes are passed as they are. Results are decoded as UTF-8 with
"surrogateescape", so any byte comes back unchanged when encoded the same way.

Errors raise EncodeError, whose code and text attributes are the encoder's error code and its
message; for GS1 data the message names the AI and its rule ("AI (17): month 13 does not
exist"). The functions keep no state and may be called from any thread.

>>> import lumodb
>>> lumodb.encode("E13-0.A", "590123412345")
('5JabCDekLMNOPRl', '5901234123457')
>>> lumodb.font_family("E13-0.A")
'Lumo EAN')";

constexpr char kEncodeDoc[] = R"(encode($module, topic, message)
--

Returns (bar, human) for the message.

topic: str, CODE[-OPTION][.FLAGS] as on the command line, e.g. "E13-0.A" (EAN-13, add the check
    digit). Flags I and A and the option act as there; both results are returned whether or not
    B and H are given.
message: str (encoded as UTF-8) or bytes (as they are); a NUL character raises ValueError.

Returns the bar code string (set it in the symbology's font, see font_family) and the
human-readable text. Raises EncodeError (code, text) when the encoder refuses the text, the
Topic names no symbology (TOPIC_NOT_FOUND), or it is not what was meant (TOPIC_INVALID: lower-case
or unknown flags, an option the code does not offer, more than 43 characters).

>>> import lumodb
>>> lumodb.encode("C39-0.A", "ABC")
('*ABCX*', 'ABCX'))";

constexpr char kJoinGs1Doc[] = R"(join_gs1($module, pairs)
--

The GS1 element string of (ai, value) pairs, in their order, as every GS1 code reads it.

pairs: an iterable of (ai, value); ai a str of 2 to 4 digits; value a str or bytes, an int, or a
    datetime.date. A date AI's value (17 expiry, 11 production, ...) may be a date, an ISO text
    "2027-12-31" or a spreadsheet date serial (46752): it is written as the AI's YYMMDD (or
    YYYYMMDD). A "(" inside a value is written "\(".

Raises EncodeError (code GS1_FIELDS_INVALID, text the reason) for a value that is no date where
a date AI takes one, an AI that is not 2 to 4 digits, an empty value or a backslash.

>>> import datetime
>>> import lumodb
>>> lumodb.join_gs1([("01", "09506000134352"), ("17", datetime.date(2027, 12, 31))])
'(01)09506000134352(17)271231')";

constexpr char kEncodeGs1Doc[] = R"(encode_gs1($module, topic, pairs)
--

encode(topic, join_gs1(pairs)) for the Topic of a GS1 code (E128, GDM, DLQR): returns (bar,
human). A Topic of another code raises EncodeError with code NOT_GS1_TOPIC.

>>> import lumodb
>>> lumodb.encode_gs1("GDM-0", [("01", "09506000134352"), ("17", "2027-12-31")])[1]
'(01) 09506000134352 (17) 271231')";

constexpr char kJoinPaymentDoc[] = R"(join_payment($module, topic, pairs)
--

The payload of a payment code ("EPC-0": SEPA credit transfer, "SQR-0": Swiss QR-bill) from
(name, value) pairs, its lines joined by LF, checked as the code checks it. Names for EPC: bic,
name, iban, amount, purpose, reference, text, info; for SQR: iban, creditor_name, ..., amount,
currency, debtor_name, ..., reference, message (error_text of GS1_FIELDS_INVALID lists them).
encode_gs1(topic, pairs) takes the same pairs for these Topics.

Raises EncodeError (code GS1_FIELDS_INVALID, text naming the field, e.g. "IBAN: check digits do
not match"), or NOT_GS1_TOPIC for a Topic of another code.

>>> import lumodb
>>> lumodb.join_payment("EPC-0", [("name", "Red Cross"), ("iban", "BE72 0000 0000 1616")])
'BCD\n002\n1\nSCT\n\nRed Cross\nBE72000000001616')";

constexpr char kErrorTextDoc[] = R"(error_text($module, code, topic)
--

The message of an error code returned for that Topic (EncodeError.code).)";

constexpr char kFontFamilyDoc[] = R"(font_family($module, topic)
--

The font family to set the Topic's bar code string in ("" where the code draws nothing), None
when the code is unknown.

>>> import lumodb
>>> lumodb.font_family("C128-0")
'Lumo Code 128')";

constexpr char kSymbologiesDoc[] = R"(symbologies($module)
--

Every code a Topic can name, in the library's order, as Symbology(code, name, font_family).)";

}  // namespace

PYBIND11_MODULE(lumodb, m) {
  py::options options;
  options.disable_function_signatures();
  m.doc() = kModuleDoc;
  encodeErrorType = PyErr_NewExceptionWithDoc(
      "lumodb.EncodeError", "The encoder refused a text: code is the error code, text its message.",
      PyExc_ValueError, nullptr);
  if (!encodeErrorType) throw py::error_already_set();
  m.add_object("EncodeError", py::handle(encodeErrorType));
  m.attr("__version__") = lumodb_version();
  m.attr("TOPIC_NOT_FOUND") = LUMODB_TOPIC_NOT_FOUND;
  m.attr("TOPIC_INVALID") = LUMODB_TOPIC_INVALID;
  m.attr("GS1_FIELDS_INVALID") = LUMODB_GS1_FIELDS_INVALID;
  m.attr("NOT_GS1_TOPIC") = LUMODB_NOT_GS1_TOPIC;
  py::module_ datetime = py::module_::import("datetime");
  dateType = py::object(datetime.attr("date")).release().ptr();
  datetimeType = py::object(datetime.attr("datetime")).release().ptr();

  m.def("encode", &Encode, py::arg("topic"), py::arg("message"), kEncodeDoc);
  m.def("join_gs1", &JoinGs1, py::arg("pairs"), kJoinGs1Doc);
  m.def("encode_gs1", &EncodeGs1, py::arg("topic"), py::arg("pairs"), kEncodeGs1Doc);
  m.def("join_payment", &JoinPayment, py::arg("topic"), py::arg("pairs"), kJoinPaymentDoc);
  m.def("error_text", &PyErrorText, py::arg("code"), py::arg("topic"), kErrorTextDoc);
  m.def("font_family", &FontFamily, py::arg("topic"), kFontFamilyDoc);

  py::object rowType =
      py::module_::import("collections")
          .attr("namedtuple")("Symbology", py::make_tuple("code", "name", "font_family"));
  rowType.attr("__module__") = "lumodb";
  m.attr("Symbology") = rowType;
  m.def(
      "symbologies", [rowType] { return SymbologyList(rowType); }, kSymbologiesDoc);
}
