// SPDX-License-Identifier: MIT
// Interleaved 2 of 5 pieces that tests reach directly.
#ifndef LUMODB_ENCODER_NUMERIC_ITF_H
#define LUMODB_ENCODER_NUMERIC_ITF_H

namespace lumodb {

// Indexed by 2 * pair value (10 * first digit + second digit): the two font characters that draw
// the pair, the first holding bars 1-3 and spaces 1-2, the second space 3 to space 5.
inline constexpr char ItfPairTable[] =
    "B{JjDjLiBxJwDwBnJmDm"
    "QvWdSdYcQtWsSsQhWgSg"
    "EvMdGdOcEtMsGsEhMgGg"
    "Uu[bVb\\aUr[qVqUf[eVe"
    "BvJdDdLcBtJsDsBhJgDg"
    "RuXbTbZaRrXqTqRfXeTe"
    "FuNbHbPaFrNqHqFfNeHe"
    "A|IlClKkAzIyCyApIoCo"
    "Q{WjSjYiQxWwSwQnWmSm"
    "E{MjGjOiExMwGwEnMmGm";
static_assert(sizeof(ItfPairTable) - 1 == 200, "two characters for each pair 00 to 99");

}  // namespace lumodb

#endif  // LUMODB_ENCODER_NUMERIC_ITF_H
