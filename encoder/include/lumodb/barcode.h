// SPDX-License-Identifier: MIT
// The bar code encoder library: turns a message into the character string that a bar code font
// draws, and into the human-readable text printed under the bars.
//
// All strings are NUL-terminated 8-bit text. Output buffers belong to the caller and must hold
// 516 bytes (515 characters and the terminator). Nothing is allocated and nothing is kept
// between calls, so the functions may be called from any thread.
#ifndef LUMODB_BARCODE_H
#define LUMODB_BARCODE_H

namespace lumodb {

// Error codes. 1 to 9 are symbology-specific; their texts come from BarcodeErrorText.
inline constexpr int kTopicNotFound = -1;  // only from BarcodeEncode: no Topic, or an unknown code
inline constexpr int kOk = 0;
inline constexpr int kNullMessage = 200;
inline constexpr int kMessageTooLong = 201;
inline constexpr int kMessageTooShort = 202;
inline constexpr int kMessageEmpty = 203;
inline constexpr int kTooShortForCheck = 204;
inline constexpr int kDigitsOnly = 205;
inline constexpr int kInvalidCharacter = 206;
// Only from BarcodeEncode: the result (a 2-D symbol) is longer than its 516-byte buffers; the sized
// interfaces carry it whole.
inline constexpr int kResultTooLong = 207;

// The size of each output buffer that the caller of BarcodeEncode provides.
inline constexpr int kOutputBufferSize = 516;

// Kept for the ABI only (BarcodeEncode's last parameter): the library never calls it, and new
// callers pass nothing. A caller that shows the notice of "Copy" does so itself, with
// CopyNoticeText(), once per call whose Topic has that code (ParseTopic gives id 0).
struct NoticeSink {
  void (*show)(void* context, const char* text) = nullptr;
  void* context = nullptr;
};

// Reads a Topic ("C39-0.BA": code, "-" option character, "." up to four of the flags B H I A).
// Every output may be null. Returns 1 when the code is in the symbology table, else 0; the flags
// and the option character are set either way (a null Topic leaves the outputs untouched).
int ParseTopic(const char* topic, int* symbologyId, int* flagI, int* flagA, int* flagB, int* flagH,
               char* optionChar);

// Encodes message as the Topic says. humanOut is filled only with flag H, barOut only with
// flag B; both are emptied first. The length outputs may be null. Returns an error code.
// notice is never called (see NoticeSink).
int BarcodeEncode(const char* message, char* humanOut, char* barOut, const char* topic,
                  int* humanLenOut, int* barLenOut, const NoticeSink* notice = nullptr);

// Writes the text of an error code (as returned for that Topic) into buffer, cut to
// bufferSize - 1 characters and terminated; returns the length of the whole text.
int BarcodeErrorText(int errorCode, const char* topic, char* buffer, int bufferSize);

// The notice of the "Copy" symbology, for the caller to show once per call.
const char* CopyNoticeText();

}  // namespace lumodb

#endif  // LUMODB_BARCODE_H
