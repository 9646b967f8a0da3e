#include "questions/WorldGrid.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "locations/PathPrediction.h"

namespace wavco {

GridRowsComputer::GridRowsComputer(const PredictionSettings& settings, const Location& home,
                                   int rows, int jobs)
    : settings_(settings),
      home_(home),
      rows_(rows),
      columns_(2 * rows),
      jobs_(jobs),
      sun_(ComputeSolarPosition(settings)),
      rowStarts_(static_cast<std::size_t>(rows)),
      columnStarts_(static_cast<std::size_t>(columns_)) {
  // The centres' coordinates repeat along every row and down every column.
  for (int row = 0; row < rows_; ++row) rowStarts_[row] = CellCentre(rows_, row, 0);
  for (int column = 0; column < columns_; ++column) {
    columnStarts_[column] = CellCentre(rows_, 0, column);
  }
}

void GridRowsComputer::Compute(int firstRow, int rowCount, MapCell* cells,
                               const GridProgress& progress) const {
  std::atomic<int> nextRow{0};
  std::atomic<int> rowsDone{0};
  const auto work = [&] {
    Location far;
    for (int band = nextRow++; band < rowCount; band = nextRow++) {
      const int row = firstRow + band;
      far.latitude = rowStarts_[row].latitudeDeg;
      MapCell* cell = cells + static_cast<std::size_t>(band) * columns_;
      for (int column = 0; column < columns_; ++column, ++cell) {
        cell->latitudeDeg = rowStarts_[row].latitudeDeg;
        cell->longitudeDeg = columnStarts_[column].longitudeDeg;
        far.longitude = -cell->longitudeDeg;  // the model counts west positive
        const PathMoment moment = PredictPathMoment(settings_, sun_, home_, far);
        cell->lufMhz = moment.lufMhz;
        cell->mufMhz = moment.mufMhz;
        cell->open = moment.open;
      }
      ++rowsDone;
    }
  };

  // The waiting thread wakes when the last worker ends, not at its next report.
  std::mutex mutex;
  std::condition_variable ended;
  int running = 0;
  const auto worker = [&] {
    work();
    {
      const std::lock_guard<std::mutex> lock(mutex);
      --running;
    }
    ended.notify_all();
  };

  const int threads = std::clamp(jobs_, 1, std::max(rowCount, 1));
  running = threads;
  std::vector<std::jthread> workers;
  workers.reserve(static_cast<std::size_t>(threads));
  // A thread the system will not give (a limit on processes or on memory for its stack)
  // leaves its rows to the others, and with none started the calling thread computes them.
  // Each cell is computed alike by whichever thread takes its row.
  try {
    for (int i = 0; i < threads; ++i) workers.emplace_back(worker);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  if (workers.size() < static_cast<std::size_t>(threads)) {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      running -= threads - static_cast<int>(workers.size());
    }
    if (workers.empty()) {
      work();
      running = 0;
    }
  }
  if (progress) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
      lock.unlock();
      progress(firstRow + rowsDone, rows_);
      lock.lock();
    }
  }
}

MapGrid ComputeWorldGrid(const PredictionSettings& settings, const Location& home, int rows,
                         int jobs, const GridProgress& progress) {
  MapGrid grid;
  grid.rows = rows;
  grid.columns = 2 * rows;
  grid.cellDeg = 180.0 / rows;
  grid.cells.resize(static_cast<std::size_t>(grid.rows) * grid.columns);
  GridRowsComputer(settings, home, rows, jobs).Compute(0, rows, grid.cells.data(), progress);
  return grid;
}

int DefaultJobs() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace wavco
