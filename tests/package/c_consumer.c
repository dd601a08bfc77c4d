// SPDX-License-Identifier: MIT
/* A C program on the shared library: encodes one message and reads an error text. */
#include <lumodb/lumodb.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  char bar[LUMODB_OUTPUT_SIZE], human[LUMODB_OUTPUT_SIZE], text[LUMODB_OUTPUT_SIZE];
  const int code = lumodb_encode("E13-0.A", "590123412345", bar, sizeof bar, human, sizeof human);
  lumodb_error_text(205, "E13", text, sizeof text);
  printf("%s %d %s %s / %s\n", lumodb_version(), code, bar, human, text);
  return code == 0 && strcmp(bar, "5JabCDekLMNOPRl") == 0 && strcmp(human, "5901234123457") == 0 &&
                 strcmp(text, "Message must contain digits 0-9 only.") == 0
             ? 0
             : 1;
}
