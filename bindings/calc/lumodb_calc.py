# SPDX-License-Identifier: MIT
"""Calc cell functions BARCODE, BARCODETEXT and BARCODEERROR over the lumodb Python module,
which the extension carries in its pythonpath folder."""
import unohelper

import lumodb
from org.lumodb.calc import XBarcodeFunctions

IMPLEMENTATION_NAME = "org.lumodb.calc.BarcodeFunctions"


class BarcodeFunctions(unohelper.Base, XBarcodeFunctions):
    # An exception leaving a function becomes Calc's #VALUE!: an error never shows as a string.

    def __init__(self, context):
        pass

    def barcode(self, topic, text):
        return lumodb.encode(topic, text)[0]

    def barcodeText(self, topic, text):
        return lumodb.encode(topic, text)[1]

    def barcodeError(self, topic, text):
        try:
            lumodb.encode(topic, text)
        except lumodb.EncodeError as error:
            return error.text
        except ValueError as error:  # a NUL character in the text
            return str(error)
        return ""


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(
    BarcodeFunctions, IMPLEMENTATION_NAME, (IMPLEMENTATION_NAME, "com.sun.star.sheet.AddIn"))
