// SPDX-License-Identifier: MIT
#include "encoder/matrix/matrix_font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace lumodb {
namespace {

// Indexed by 8 modules' bits (the first lowest): the 8 modules one byte each, 0 or 1, as a word
// that is stored as it is on a little-endian machine and byte by byte elsewhere.
constexpr auto kSpreadBits = [] {
  std::array<std::uint64_t, 256> spread{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (int module = 0; module < 8; ++module) {
      spread[bits] |= static_cast<std::uint64_t>((bits >> module) & 1) << (8 * module);
    }
  }
  return spread;
}();

// Room for a row of modules with its quiet zone, and 8 bytes that a spread may write (and a line's
// blocks read) beyond.
constexpr int kRowRoom = kMaxMatrixColumns + 2 * kMaxQuietZone + kMatrixBlockModules + 8;

// Light modules that a spread row holds beyond the picture's width: a line's blocks are read 8
// modules at a time.
constexpr int kSpreadPad = 8;

// Module row `row` of the string's picture (quiet zone included), 0 or 1 a module, light beyond
// the symbol up to width + kSpreadPad.
void SpreadRow(const ModuleMatrix& matrix, int quietZone, int row, int width,
               std::uint8_t* modules) {
  row -= quietZone;
  if (row < 0 || row >= matrix.rows) {
    std::memset(modules, 0, static_cast<std::size_t>(width + kSpreadPad));
    return;
  }
  std::memset(modules, 0, static_cast<std::size_t>(quietZone));
  const int first = row * matrix.columns;
  for (int column = 0; column < matrix.columns; column += 8) {
    const int index = first + column;
    // Two bytes hold any 8 bits in a row; the matrix keeps a spare byte for the last ones.
    const unsigned bits =
        ((matrix.bits[index >> 3] | matrix.bits[(index >> 3) + 1] << 8) >> (index & 7)) & 0xFF;
    const std::uint64_t spread = kSpreadBits[bits];
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(modules + quietZone + column, &spread, sizeof spread);
    } else {
      for (int k = 0; k < 8; ++k) {
        modules[quietZone + column + k] = static_cast<std::uint8_t>(spread >> (8 * k));
      }
    }
  }
  // The last byte's modules beyond the row are the next row's: light again.
  std::memset(modules + quietZone + matrix.columns, 0,
              static_cast<std::size_t>(width + kSpreadPad - quietZone - matrix.columns));
}

// True when module row `row` (> 0) of the string's picture is known to be the same as the row
// above: both beyond the symbol, or a row of the matrix that repeats the row above it.
bool KnownSameAsAbove(const ModuleMatrix& matrix, int quietZone, int row) {
  const int inMatrix = row - quietZone;
  const bool inside = inMatrix >= 0 && inMatrix < matrix.rows;
  const bool aboveInside = inMatrix - 1 >= 0 && inMatrix - 1 < matrix.rows;
  if (!inside || !aboveInside) return !inside && !aboveInside;
  return matrix.RepeatsAbove(inMatrix);
}

// True when module row `row` of the string's picture (quiet zone included) is known to be the
// same as the row two above: both beyond the symbol, or rows of the matrix that repeat the rows
// above them. False says nothing: the row is spread and read.
bool KnownSameAsTwoAbove(const ModuleMatrix& matrix, int quietZone, int row) {
  const int inMatrix = row - quietZone;
  const bool inside = inMatrix >= 0 && inMatrix < matrix.rows;
  const bool aboveInside = inMatrix - 2 >= 0 && inMatrix - 2 < matrix.rows;
  if (!inside || !aboveInside) return !inside && !aboveInside;
  return matrix.RepeatsAbove(inMatrix) && matrix.RepeatsAbove(inMatrix - 1);
}

// True when a line of blocks, module rows `row` and `row` + 1, is known to repeat the line above.
bool KnownToRepeatLineAbove(const ModuleMatrix& matrix, int quietZone, int row) {
  return row > 0 && KnownSameAsTwoAbove(matrix, quietZone, row) &&
         KnownSameAsTwoAbove(matrix, quietZone, row + 1);
}

// Fills out[at, at + count) with what lies `period` characters before each one, copying the whole
// run already made each time: a few copies for a tall row's lines rather than one a line.
void RepeatBack(char* out, int at, int count, int period) {
  const int base = at - period;
  while (count > 0) {
    const int length = at - base < count ? at - base : count;
    std::memcpy(out + at, out + base, static_cast<std::size_t>(length));
    at += length;
    count -= length;
  }
}

}  // namespace

int WriteMatrixString(const ModuleMatrix& matrix, int quietZone, char* out, int capacity) {
  const int length = MatrixStringLength(matrix.rows, matrix.columns, quietZone);
  if (length >= capacity || quietZone < 0 || quietZone > kMaxQuietZone ||
      matrix.columns > kMaxMatrixColumns) {
    return -1;
  }
  const int height = matrix.rows + 2 * quietZone;
  const int width = matrix.columns + 2 * quietZone;
  const int lineLength = (width + kMatrixBlockModules - 1) / kMatrixBlockModules;
  // The two module rows of a line of blocks. A stacked symbol repeats its rows for their heights,
  // so most of its lines repeat the line above: those are copied, neither spread nor compared.
  // A spread row that repeats the one before it is not spread again: `lastBottom` is the room
  // holding the bottom row of the line above when that line was spread.
  std::uint8_t rooms[2][kRowRoom];
  int lastBottom = -1;
  int n = 0;
  for (int row = 0; row < height; row += kMatrixBlockModules) {
    if (row > 0) out[n++] = kMatrixLineBreak;
    if (KnownToRepeatLineAbove(matrix, quietZone, row)) {
      // This line and those after it that repeat it: the first copied, the rest (each a line
      // break and the line) copied from it.
      int lines = 1;
      while (row + kMatrixBlockModules * lines < height &&
             KnownToRepeatLineAbove(matrix, quietZone, row + kMatrixBlockModules * lines)) {
        ++lines;
      }
      std::memcpy(out + n, out + n - lineLength - 1, static_cast<std::size_t>(lineLength));
      n += lineLength;
      RepeatBack(out, n, (lines - 1) * (lineLength + 1), lineLength + 1);
      n += (lines - 1) * (lineLength + 1);
      row += kMatrixBlockModules * (lines - 1);
      lastBottom = -1;
      continue;
    }
    int topRoom = lastBottom;
    if (lastBottom < 0 || !KnownSameAsAbove(matrix, quietZone, row)) {
      topRoom = lastBottom == 0 ? 1 : 0;
      SpreadRow(matrix, quietZone, row, width, rooms[topRoom]);
    }
    int bottomRoom = topRoom;
    if (!KnownSameAsAbove(matrix, quietZone, row + 1)) {
      bottomRoom = 1 - topRoom;
      SpreadRow(matrix, quietZone, row + 1, width, rooms[bottomRoom]);
    }
    lastBottom = bottomRoom;
    const std::uint8_t* top = rooms[topRoom];
    const std::uint8_t* bottom = rooms[bottomRoom];
    if constexpr (std::endian::native == std::endian::little) {
      // 8 modules of each row at a time: each byte of `y` holds its top module at bit 2 and its
      // bottom one at bit 0, so a block is its left byte shifted once and its right byte.
      constexpr std::uint64_t kLeftBytes = 0x00FF00FF00FF00FF;
      for (int column = 0; column < width; column += 8) {
        std::uint64_t t, b;
        std::memcpy(&t, top + column, sizeof t);
        std::memcpy(&b, bottom + column, sizeof b);
        const std::uint64_t y = t << 2 | b;
        const std::uint64_t blocks = (y & kLeftBytes) << 1 | (y >> 8 & kLeftBytes);
        const int count = std::min(4, lineLength - column / kMatrixBlockModules);
        for (int k = 0; k < count; ++k) {
          out[n++] = kMatrixBlockCharacters[(blocks >> (16 * k)) & 0xF];
        }
      }
    } else {
      for (int column = 0; column < width; column += kMatrixBlockModules) {
        const int value =
            top[column] << 3 | top[column + 1] << 2 | bottom[column] << 1 | bottom[column + 1];
        out[n++] = kMatrixBlockCharacters[value];
      }
    }
  }
  out[n] = '\0';
  return n;
}

int WriteSwissQrString(ModuleMatrix& matrix, char* out, int capacity) {
  const int side = matrix.rows;
  const int version = (side - 17) / 4;
  if (matrix.columns != side || side != QrSide(version) || version < kSwissFirstVersion ||
      version > kSwissLastVersion) {
    return -1;
  }
  // The modules under the cross and its border go light: a font only adds ink.
  for (int row = 0; row < side; ++row) {
    if (!SwissCrossCovers(row, side)) continue;
    matrix.repeatsAbove[row >> 6] &= ~(std::uint64_t{1} << (row & 63));
    for (int column = 0; column < side; ++column) {
      if (!SwissCrossCovers(column, side)) continue;
      const int index = row * side + column;
      matrix.bits[index >> 3] &= static_cast<std::uint8_t>(~(1u << (index & 7)));
    }
  }
  // The cross character takes no room: it goes in before the block that holds the centre.
  const int length = WriteMatrixString(matrix, kQrQuietZone, out, capacity - 1);
  if (length < 0) return -1;
  const int block = SwissCrossBlock(side);
  const int lineLength = (side + 2 * kQrQuietZone + kMatrixBlockModules - 1) / kMatrixBlockModules;
  const int at = block * (lineLength + 1) + block;
  std::memmove(out + at + 1, out + at, static_cast<std::size_t>(length - at) + 1);
  out[at] = kSwissCrossCharacters[version - kSwissFirstVersion];
  return length + 1;
}

}  // namespace lumodb
