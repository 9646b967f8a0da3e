#pragma once

#include <functional>

#include "model/Location.h"
#include "model/PredictionSettings.h"
#include "pictures/MapGrid.h"

namespace wavco {

// Called now and then while a grid is computed, from the thread that started it, with the rows
// done so far and the rows in all.
using GridProgress = std::function<void(int rowsDone, int rows)>;

// The world grid of `rows` rows (and twice as many columns; see CellCentre) from home at the
// moment of the settings: each cell holds the LUF, MUF and verdict of PredictPathMoment for the
// path from home to its centre, exactly as `wavco openings` computes the path to that point.
// The rows are shared out among `jobs` threads (1 or more; at most one a row), each cell
// written only by the thread that computes it, so the grid is the same whatever the number of
// jobs. Threads the system cannot start are done without, down to the calling thread alone.
// progress, when given, is called about ten times a second until the grid is done.
MapGrid ComputeWorldGrid(const PredictionSettings& settings, const Location& home, int rows,
                         int jobs, const GridProgress& progress = {});

// The default number of jobs: the machine's hardware threads, at least 1.
int DefaultJobs();

}  // namespace wavco
