#pragma once

#include <functional>
#include <vector>

#include "model/Location.h"
#include "model/PredictionSettings.h"
#include "model/SolarPosition.h"
#include "pictures/MapGrid.h"

namespace wavco {

// Called now and then while a grid is computed, from the thread that started it, with the rows
// done so far and the rows in all.
using GridProgress = std::function<void(int rowsDone, int rows)>;

// The rows of the world grid of `rows` rows (and twice as many columns; see CellCentre) from
// home at the moment of the settings, a band at a time: each cell holds the LUF, MUF and
// verdict of PredictPathMoment for the path from home to its centre, exactly as `wavco
// openings` computes the path to that point. A band's rows are shared out among `jobs` threads
// (1 or more; at most one a row), each cell written only by the thread that computes it, so the
// cells are the same whatever the number of jobs. Threads the system cannot start are done
// without, down to the calling thread alone.
class GridRowsComputer {
 public:
  GridRowsComputer(const PredictionSettings& settings, const Location& home, int rows, int jobs);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // Fills rowCount rows from firstRow into `cells`, row by row. progress, when given, is
  // called about ten times a second until the band is done, with the rows of the whole grid.
  void Compute(int firstRow, int rowCount, MapCell* cells, const GridProgress& progress) const;

 private:
  PredictionSettings settings_;
  Location home_;
  int rows_;
  int columns_;
  int jobs_;
  SolarPosition sun_;  // one moment for every path, as in the openings command
  std::vector<MapCell> rowStarts_;
  std::vector<MapCell> columnStarts_;
};

// The whole grid at once (see GridRowsComputer).
MapGrid ComputeWorldGrid(const PredictionSettings& settings, const Location& home, int rows,
                         int jobs, const GridProgress& progress = {});

// The default number of jobs: the machine's hardware threads, at least 1.
int DefaultJobs();

}  // namespace wavco
