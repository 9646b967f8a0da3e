#pragma once

#include <string>

#include "platform/Terminal.h"

namespace wavco {

// The 80x25 text screen as plain data: the cells, the cursor and the current colour attribute.
// It applies the low-level line rules (writing advances the cursor, column 80 wraps to the next
// row, the last row scrolls) and knows nothing of terminals, so screens can be checked as text.
class ScreenModel {
 public:
  ScreenModel();

  // Blanks every cell in the current attribute and puts the cursor at row 1, column 1.
  void Clear();

  // The attribute given to characters written from now on (PC style, see Cell).
  void SetAttribute(unsigned char attribute) { attribute_ = attribute; }
  unsigned char Attribute() const { return attribute_; }

  // Writes one byte at the cursor in the current attribute, as a glyph whatever its code, and
  // advances the cursor; after column 80 the cursor goes to column 1 of the next row.
  void Put(unsigned char character);

  // Cursor to column 1 of the next row; on row 25 the screen scrolls up one row and the new
  // bottom row is blank in the current attribute.
  void NewLine();

  // Moves the cursor back one cell (to column 80 of the row above from column 1) and blanks
  // that cell: the echo of a removed character. Does nothing at row 1, column 1.
  void EraseBack();

  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  const ScreenCells& Cells() const { return cells_; }

  // The cell at row 1-25, column 1-80.
  const Cell& At(int row, int column) const;

  // The 80 characters of row 1-25 as bytes; an empty text for a row outside the screen.
  std::string RowText(int row) const;

 private:
  Cell& CellAt(int row, int column);
  void ScrollUp();

  ScreenCells cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  unsigned char attribute_ = 0x07;
};

}  // namespace wavco
