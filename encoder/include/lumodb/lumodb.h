// SPDX-License-Identifier: MIT
/* The encoder library as plain C functions, for C programs and for other languages' bindings.
 *
 * Strings are NUL-terminated 8-bit text: a message is the bytes that the same field of an input
 * file holds (UTF-8 files give UTF-8 bytes). Results go into buffers that the caller owns; a
 * buffer of LUMODB_OUTPUT_SIZE bytes holds any result. Nothing is allocated and nothing is kept
 * between calls, so every function may be called from any thread. */
#ifndef LUMODB_LUMODB_H
#define LUMODB_LUMODB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Error codes: 0, the encoders' 1 to 9 and 200 to 207 (texts from lumodb_error_text), and: */
#define LUMODB_OK 0
#define LUMODB_TOPIC_NOT_FOUND (-1)  /* no Topic, or a code that no symbology has */
#define LUMODB_BUFFER_TOO_SMALL (-2) /* a result did not fit its buffer */
#define LUMODB_TOPIC_INVALID                                                                       \
  (-3)                                 /* a known code, but the Topic is too long or its option or \
                                          flags are not the code's (lumodb_error_text says which) */
#define LUMODB_BUFFERS_OVERLAP (-4)    /* two of the topic, message, bar and human areas overlap */
#define LUMODB_GS1_FIELDS_INVALID (-5) /* pairs that do not join: lumodb_join_gs1 says why */
#define LUMODB_NOT_GS1_TOPIC (-6)      /* (AI, value) pairs for a code that is no GS1 code */

/* A buffer of this many bytes holds any bar code string or human-readable text: the largest
 * symbol as lines of "Lumo Matrix" characters (GS1 DataBar Expanded Stacked's widest rows by its
 * most rows; its real symbols stay under 10,000). */
#define LUMODB_OUTPUT_SIZE 50547

/* Encodes message as the Topic ("E13-0.A": code, option, flags) says. The bar code string goes
 * into bar and the human-readable text into human; a null buffer is a result not wanted. Both
 * results are written whether or not the Topic carries the flags B and H, which only choose the
 * fields a file conversion appends; I, A and the option act as in a conversion. The Topic is
 * checked as typed: at most 43 characters, an option the code offers, upper-case flags from
 * B H I A (LUMODB_TOPIC_INVALID otherwise). Returns 0 or an error code. On
 * LUMODB_BUFFERS_OVERLAP nothing is written; on any other error every non-null buffer of at
 * least one byte holds an empty string. */
int lumodb_encode(const char* topic, const char* message, char* bar, size_t bar_size, char* human,
                  size_t human_size);

/* Joins count (AI, value) pairs into the GS1 element string that every GS1 code reads, in their
 * order: "(01)09506000134352(10)ABC(17)271231", a "(" inside a value written "\(". A date AI's
 * value may be a spreadsheet date serial ("46752": days since 1899-12-30, as a date cell holds
 * it) or an ISO date ("2027-12-31"): it is written YYMMDD (YYYYMMDD where the AI takes the year
 * whole); digits in the AI's own form pass as they are. Values are not checked beyond that: the
 * GS1 code checks the joined string. Writes the string into element and returns 0; returns
 * LUMODB_GS1_FIELDS_INVALID with the reason in why ("AI (17): '31/12/2027' is not a date: write
 * 2027-12-31 or 271231"), or LUMODB_BUFFER_TOO_SMALL. A null why is a reason not wanted; every
 * buffer of at least one byte is terminated. */
int lumodb_join_gs1(const char* const* ais, const char* const* values, size_t count, char* element,
                    size_t element_size, char* why, size_t why_size);

/* lumodb_join_gs1 and lumodb_encode in one call, for the Topic of a GS1 code ("GDM-0"):
 * LUMODB_NOT_GS1_TOPIC for any other code, LUMODB_GS1_FIELDS_INVALID when the pairs do not
 * join (lumodb_join_gs1 with the same pairs gives the reason); else as lumodb_encode. For a
 * payment code ("EPC-0", "SQR-0") the pairs are field names and values joined as
 * lumodb_join_payment joins them (which gives the reason when they do not). */
int lumodb_encode_gs1(const char* topic, const char* const* ais, const char* const* values,
                      size_t count, char* bar, size_t bar_size, char* human, size_t human_size);

/* Joins a payment code's (field name, value) pairs into its payload, lines joined by LF: for
 * "EPC" the names bic, name, iban, amount, purpose, reference, text, info; for "SQR" iban,
 * creditor_type, creditor_name, creditor_street, creditor_building, creditor_postcode,
 * creditor_town, creditor_country, amount, currency, debtor_... (the same seven), reference_type,
 * reference, message, billing, alt1, alt2. Blanks inside an IBAN, BIC or reference are dropped.
 * The payload is checked as the code checks it. Returns 0; LUMODB_GS1_FIELDS_INVALID with the
 * reason in why, naming the field ("IBAN: check digits do not match"); LUMODB_NOT_GS1_TOPIC for
 * a Topic of another code; or LUMODB_BUFFER_TOO_SMALL. */
int lumodb_join_payment(const char* topic, const char* const* names, const char* const* values,
                        size_t count, char* payload, size_t payload_size, char* why,
                        size_t why_size);

/* Writes the text of an error code returned for that Topic into buffer (cut to buffer_size - 1
 * characters and terminated; nothing is written when buffer_size is 0) and returns the length
 * of the whole text. */
size_t lumodb_error_text(int code, const char* topic, char* buffer, size_t buffer_size);

/* Writes why lumodb_encode refuses message for that Topic, as precisely as the encoder knows it:
 * for GS1 data the AI and its rule ("AI (17): month 13 does not exist"), otherwise the text of the
 * error code (as lumodb_error_text gives it). The message is encoded again to find out. Cut and
 * terminated as lumodb_error_text does; returns the length of the whole text, 0 (and an empty
 * text) when the message encodes. */
size_t lumodb_error_reason(const char* topic, const char* message, char* buffer,
                           size_t buffer_size);

/* The symbologies that a Topic can name, in a fixed order: index 0 to lumodb_symbology_count()
 * - 1. Returns 1 and sets each non-null output for an index in range, else 0. font_family is
 * the family to set the bar code string in, or "" where the code draws nothing. The strings are
 * constant and live as long as the library. */
size_t lumodb_symbology_count(void);
int lumodb_symbology(size_t index, const char** code, const char** name, const char** font_family);

/* The font family for the symbology a Topic names, or null when its code is unknown. */
const char* lumodb_font_family(const char* topic);

/* The library's version, "MAJOR.MINOR.PATCH". */
const char* lumodb_version(void);

#ifdef __cplusplus
}
#endif

#endif /* LUMODB_LUMODB_H */
