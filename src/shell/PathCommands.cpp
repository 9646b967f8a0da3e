#include "shell/PathCommands.h"

#include "charts/DiurnalChart.h"
#include "charts/PathOpeningsChart.h"
#include "selection/ProgrammedFiles.h"
#include "selection/SelectionFlows.h"

namespace wavco {
namespace {

MenuOutcome FinishFlow(Program& program, SelectionReturn end) {
  if (end == SelectionReturn::ToDiurnalChart) {
    ShowDiurnalChart(program.console, program.settings, program.paths.currentPath);
  }
  return MenuOutcome::ShowMenu;
}

}  // namespace

MenuOutcome DiurnalChartMenuCommand(Program& program) {
  return FinishFlow(program, DiurnalChartCommand(program.console, program.paths, program.settings,
                                                 program.tables));
}

MenuOutcome PathSelectionsMenuCommand(Program& program) {
  return FinishFlow(program, PathSelectionsCommand(program.console, program.paths, program.settings,
                                                   program.tables));
}

MenuOutcome PathOpeningsMenuCommand(Program& program) {
  ShowPathOpeningsChart(program.console, program.settings, program.paths);
  return MenuOutcome::ShowMenu;
}

MenuOutcome RetainMenuCommand(Program& program) {
  RetainSelections(program.console, program.paths, program.tables);
  return MenuOutcome::ShowMenu;
}

MenuOutcome ViewMenuCommand(Program& program) {
  ViewSelections(program.console, program.paths);
  return MenuOutcome::ShowMenu;
}

}  // namespace wavco
