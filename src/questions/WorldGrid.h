#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "locations/PathPrediction.h"
#include "model/Location.h"
#include "model/PredictionSettings.h"
#include "pictures/MapGrid.h"

namespace wavco {

// Called now and then while a grid is computed, from the thread that started it, with the rows
// done so far and the rows in all.
using GridProgress = std::function<void(int rowsDone, int rows)>;

// The cells of the world grid of `rows` rows (and twice as many columns; see CellCentre) from
// home at the moment of the settings: each cell holds the LUF, MUF and verdict of
// PredictPathMoment for the path from home to its centre, exactly as `wavco openings` computes
// the path to that point, with the terms of the moment and of home worked out once for all the
// cells (PrepareMomentFromHome), and those of the far ends once for each row and each column
// (FarEndOf). Any number of threads may compute cells at once; a cell is the same whichever
// thread computes it.
class GridRowsComputer {
 public:
  GridRowsComputer(const PredictionSettings& settings, const Location& home, int rows);
  // The prepared moment refers to the settings held here.
  GridRowsComputer(const GridRowsComputer&) = delete;
  GridRowsComputer& operator=(const GridRowsComputer&) = delete;

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // Fills `count` cells of the row from firstColumn on into `cells`.
  void ComputeCells(int row, int firstColumn, int count, MapCell* cells) const;

 private:
  PredictionSettings settings_;
  int rows_;
  int columns_;
  MomentFromHome moment_;
  std::vector<MapCell> rowStarts_;
  std::vector<MapCell> columnStarts_;
  std::vector<FarEnd> rowEnds_;     // the far ends of each row's latitude
  std::vector<FarEnd> columnEnds_;  // and of each column's longitude
};

// A piece of a row of the grid. The grid is computed, and its numbers written, in pieces of at
// most ColumnsPerPiece cells in order, row by row, so that the threads' shares of the work come
// out even at the end.
struct GridPiece {
  int row = 0;
  int firstColumn = 0;
  int count = 0;
};
inline constexpr int ColumnsPerPiece = 90;
std::size_t PieceCount(int rows, int columns);
GridPiece PieceOf(int columns, std::size_t index);

// The whole grid, its pieces shared out among `jobs` threads (1 or more; see ShareOutBlocks),
// each cell written only by the thread that computes it, so the cells are the same whatever the
// number of jobs. progress, when given, is called about ten times a second between the calling
// thread's pieces.
MapGrid ComputeWorldGrid(const PredictionSettings& settings, const Location& home, int rows,
                         int jobs, const GridProgress& progress = {});

// The default number of jobs: the machine's hardware threads, at least 1.
int DefaultJobs();

}  // namespace wavco
