// SPDX-License-Identifier: MIT
// One symbol of the preview as a picture of its own, for a one-off label or a web page: a PNG
// whose every module is the same whole number of pixels, or an SVG of the same outlines.
#ifndef LUMODB_APP_SYMBOL_PICTURE_H
#define LUMODB_APP_SYMBOL_PICTURE_H

#include <QByteArray>
#include <QImage>

#include "dialog/preview_panel.h"

namespace lumodb::dialog {

// Light space around the symbol, in modules: left and right (a 1-D quiet zone), top and bottom.
inline constexpr int kPictureSideModules = 12;
inline constexpr int kPictureTopModules = 4;
// The module sizes offered, in pixels, and the one offered first.
inline constexpr int kPictureMinModulePixels = 1;
inline constexpr int kPictureMaxModulePixels = 20;
inline constexpr int kPictureModulePixels = 4;

// The symbol set at pixelsPerModule pixels per module (SetSymbol) on white, with light space
// around it; a null image for an empty symbol.
QImage SymbolPicture(const SetSymbolPath& symbol, int pixelsPerModule);
// The same as an SVG document, one pixel of the PNG to one unit.
QByteArray SymbolSvg(const SetSymbolPath& symbol, int pixelsPerModule);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_SYMBOL_PICTURE_H
