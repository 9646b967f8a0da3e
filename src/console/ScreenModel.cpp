#include "console/ScreenModel.h"

#include <algorithm>
#include <cstddef>

namespace wavco {

namespace {

std::size_t IndexOf(int row, int column) {
  return static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1));
}

}  // namespace

ScreenModel::ScreenModel() { Clear(); }

void ScreenModel::Clear() {
  cells_.fill(Cell{' ', attribute_});
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void ScreenModel::Put(unsigned char character) {
  CellAt(cursorRow_, cursorColumn_) = Cell{character, attribute_};
  if (cursorColumn_ < ScreenColumns) {
    ++cursorColumn_;
  } else {
    NewLine();
  }
}

void ScreenModel::NewLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < ScreenRows) {
    ++cursorRow_;
  } else {
    ScrollUp();
  }
}

void ScreenModel::EraseBack() {
  if (cursorColumn_ > 1) {
    --cursorColumn_;
  } else if (cursorRow_ > 1) {
    --cursorRow_;
    cursorColumn_ = ScreenColumns;
  } else {
    return;
  }
  CellAt(cursorRow_, cursorColumn_) = Cell{' ', attribute_};
}

const Cell& ScreenModel::At(int row, int column) const { return cells_.at(IndexOf(row, column)); }

std::string ScreenModel::RowText(int row) const {
  std::string text;
  if (row < 1 || row > ScreenRows) return text;
  text.reserve(ScreenColumns);
  for (int column = 1; column <= ScreenColumns; ++column) {
    text.push_back(static_cast<char>(At(row, column).character));
  }
  return text;
}

Cell& ScreenModel::CellAt(int row, int column) { return cells_.at(IndexOf(row, column)); }

void ScreenModel::ScrollUp() {
  std::copy(cells_.begin() + ScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - ScreenColumns, cells_.end(), Cell{' ', attribute_});
}

}  // namespace wavco
