/*
 * Predicts the path from home to the centre of every cell of a world map, sharing the work among
 * threads. The constructor prepares the terms of the moment and home, then those of each row's
 * latitude and each column's longitude, so that a cell joins two ready terms. ComputeWorldGrid
 * hands piece numbers to ShareOutBlocks, and each piece fills its own stretch of the grid through
 * the const computer, so the cells need no lock.
 */
#include "questions/WorldGrid.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/SharedWork.h"

namespace wavco {

namespace {

// The centre of a cell as the model takes a place: west positive.
Location FarLocation(const MapCell& centre) {
  return {"", centre.latitudeDeg, -centre.longitudeDeg};
}

// Rounds up, so 360 columns make 4 pieces and 362 make 5; at least 1 keeps PieceOf from dividing
// by zero.
int PiecesPerRow(int columns) {
  return std::max(1, (columns + ColumnsPerPiece - 1) / ColumnsPerPiece);
}

}  // namespace

// settings_ is declared before moment_, which needs it already filled.
GridRowsComputer::GridRowsComputer(const PredictionSettings& settings, const Location& home,
                                   int rows)
    : settings_(settings),
      rows_(rows),
      columns_(2 * rows),
      moment_(PrepareMomentFromHome(settings_, home)),
      rowStarts_(static_cast<std::size_t>(rows)),
      columnStarts_(static_cast<std::size_t>(columns_)) {
  // The centres' coordinates, and so the far ends' terms, repeat along every row and down
  // every column.
  for (int row = 0; row < rows_; ++row) {
    rowStarts_[row] = CellCentre(rows_, row, 0);
    rowEnds_.push_back(FarEndOf(moment_, FarLocation(rowStarts_[row])));
  }
  for (int column = 0; column < columns_; ++column) {
    columnStarts_[column] = CellCentre(rows_, 0, column);
    columnEnds_.push_back(FarEndOf(moment_, FarLocation(columnStarts_[column])));
  }
}

void GridRowsComputer::ComputeCells(int row, int firstColumn, int count, MapCell* cells) const {
  for (int column = firstColumn; column < firstColumn + count; ++column, ++cells) {
    cells->latitudeDeg = rowStarts_[row].latitudeDeg;
    cells->longitudeDeg = columnStarts_[column].longitudeDeg;
    const PathMoment moment =
        PredictPathMoment(moment_, FarEndOf(rowEnds_[row], columnEnds_[column]));
    cells->lufMhz = moment.lufMhz;
    cells->mufMhz = moment.mufMhz;
    cells->open = moment.open;
  }
}

std::size_t PieceCount(int rows, int columns) {
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(PiecesPerRow(columns));
}

// Piece numbers run along a row, then down. For 200 columns there are 3 pieces of width 67, so
// index 5 is row 1 from column 134, with the 66 cells left.
GridPiece PieceOf(int columns, std::size_t index) {
  const int pieces = PiecesPerRow(columns);
  const int width = (columns + pieces - 1) / pieces;
  GridPiece piece;
  piece.row = static_cast<int>(index / pieces);
  piece.firstColumn = std::min(columns, static_cast<int>(index % pieces) * width);
  piece.count = std::min(width, columns - piece.firstColumn);
  return piece;
}

MapGrid ComputeWorldGrid(const PredictionSettings& settings, const Location& home, int rows,
                         int jobs, const GridProgress& progress) {
  MapGrid grid;
  grid.rows = rows;
  grid.columns = 2 * rows;
  grid.cellDeg = 180.0 / rows;
  // Sized before the work is shared out, since the pieces write through pointers into it.
  grid.cells.resize(static_cast<std::size_t>(grid.rows) * grid.columns);
  const GridRowsComputer computer(settings, home, rows);
  const std::size_t pieces = PieceCount(grid.rows, grid.columns);
  std::atomic<std::size_t> piecesDone{0};
  const std::thread::id caller = std::this_thread::get_id();
  auto reported = std::chrono::steady_clock::now();
  ShareOutBlocks(pieces, jobs, [&](std::size_t index) {
    const GridPiece piece = PieceOf(grid.columns, index);
    computer.ComputeCells(
        piece.row, piece.firstColumn, piece.count,
        &grid.cells[static_cast<std::size_t>(piece.row) * grid.columns + piece.firstColumn]);
    const std::size_t done = ++piecesDone;
    // reported is read and set by the calling thread alone, so it needs no lock.
    if (progress && std::this_thread::get_id() == caller &&
        std::chrono::steady_clock::now() - reported >= std::chrono::milliseconds(100)) {
      // Pieces are scaled to rows: with 180 rows of 4 pieces, 90 done of 720 is reported as 22.
      progress(static_cast<int>(done * grid.rows / pieces), rows);
      reported = std::chrono::steady_clock::now();
    }
  });
  return grid;
}

// hardware_concurrency may give 0 when the count is unknown.
int DefaultJobs() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace wavco
