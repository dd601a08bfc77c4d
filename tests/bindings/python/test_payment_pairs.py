# SPDX-License-Identifier: MIT
"""Payment codes from (name, value) pairs, as an invoice's columns give them."""
import pytest

import lumodb

INVOICE = [("name", "Zoë Lefèvre"), ("iban", "BE72 0000 0000 1616"), ("amount", "12.30"),
           ("text", "Invoice 2027-114")]
PAYLOAD = "BCD\n002\n1\nSCT\n\nZoë Lefèvre\nBE72000000001616\nEUR12.30\n\n\nInvoice 2027-114"


def test_pairs_join_and_encode_as_the_whole_payload():
    assert lumodb.join_payment("EPC-0", INVOICE) == PAYLOAD
    assert lumodb.encode_gs1("EPC-0", INVOICE) == lumodb.encode("EPC-0", PAYLOAD)


@pytest.mark.parametrize("topic, pairs, code, text", [
    ("EPC-0", [("name", "A"), ("iban", "BE73000000001616")], lumodb.GS1_FIELDS_INVALID,
     "IBAN: check digits do not match"),
    ("EPC-0", INVOICE + [("reference", "RF18539007547034")], lumodb.GS1_FIELDS_INVALID,
     "reference and text: give one of them, not both"),
    ("SQR-0", [("iban", "CH4431999123000889012"), ("creditor_name", "Robert Schneider AG"),
               ("creditor_postcode", "2501"), ("creditor_town", "Biel"),
               ("creditor_country", "CH"), ("currency", "CHF")],
     lumodb.GS1_FIELDS_INVALID, "reference type: a QR-IBAN takes QRR"),
    ("QR-0", INVOICE, lumodb.NOT_GS1_TOPIC, None),
])
def test_a_wrong_field_is_named(topic, pairs, code, text):
    with pytest.raises(lumodb.EncodeError) as caught:
        lumodb.join_payment(topic, pairs)
    assert caught.value.code == code
    if text:
        assert caught.value.text == text
    if code == lumodb.GS1_FIELDS_INVALID:
        with pytest.raises(lumodb.EncodeError) as encoded:
            lumodb.encode_gs1(topic, pairs)
        assert encoded.value.text == text


@pytest.mark.parametrize("topic, payload, text", [
    ("EPC-0", PAYLOAD.replace("BE72", "BE73"), "IBAN: check digits do not match"),
    ("EPC-0", PAYLOAD.replace("EUR12.30", "EUR0"), "amount: not from 0.01 to 999999999.99"),
    ("SQR-0", PAYLOAD, "11 lines, at least 31 needed (SPC to EPD)"),
])
def test_a_whole_payload_refused_names_the_field(topic, payload, text):
    with pytest.raises(lumodb.EncodeError) as caught:
        lumodb.encode(topic, payload)
    assert caught.value.text == text
