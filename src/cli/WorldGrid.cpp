#include "cli/WorldGrid.h"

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
#include "model/SolarPosition.h"

namespace wavco {

MapGrid ComputeWorldGrid(const PredictionSettings& settings, const Location& home, int rows,
                         int jobs, const GridProgress& progress) {
  MapGrid grid;
  grid.rows = rows;
  grid.columns = 2 * rows;
  grid.cellDeg = 180.0 / rows;
  grid.cells.resize(static_cast<std::size_t>(grid.rows) * grid.columns);

  // The centres' coordinates repeat along every row and down every column.
  std::vector<MapCell> rowStarts(grid.rows);
  std::vector<MapCell> columnStarts(grid.columns);
  for (int row = 0; row < grid.rows; ++row) rowStarts[row] = CellCentre(rows, row, 0);
  for (int column = 0; column < grid.columns; ++column) {
    columnStarts[column] = CellCentre(rows, 0, column);
  }

  // One moment for every path, as in the openings command.
  const SolarPosition sun = ComputeSolarPosition(settings);
  std::atomic<int> nextRow{0};
  std::atomic<int> rowsDone{0};
  const auto work = [&] {
    Location far;
    for (int row = nextRow++; row < grid.rows; row = nextRow++) {
      far.latitude = rowStarts[row].latitudeDeg;
      MapCell* cell = &grid.cells[static_cast<std::size_t>(row) * grid.columns];
      for (int column = 0; column < grid.columns; ++column, ++cell) {
        cell->latitudeDeg = rowStarts[row].latitudeDeg;
        cell->longitudeDeg = columnStarts[column].longitudeDeg;
        far.longitude = -cell->longitudeDeg;  // the model counts west positive
        const PathMoment moment = PredictPathMoment(settings, sun, home, far);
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

  const int threads = std::clamp(jobs, 1, std::max(grid.rows, 1));
  {
    running = threads;
    std::vector<std::jthread> workers;
    workers.reserve(threads);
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
        progress(rowsDone, grid.rows);
        lock.lock();
      }
    }
  }
  return grid;
}

int DefaultJobs() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace wavco
