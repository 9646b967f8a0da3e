#pragma once

// The declared parameters of each question of wavco (see Parameters.h): the one home of their
// names, defaults, ranges, help and doors. The command line's options, the query's parsing and
// the OpenAPI description's parameters are made from these lists, in their order.

#include "questions/Parameters.h"
#include "questions/Questions.h"

namespace wavco {

const Parameters<ChartQuestion>& ChartParameters();
const Parameters<BandsQuestion>& BandsParameters();
const Parameters<OpeningsQuestion>& OpeningsParameters();
const Parameters<PlacesQuestion>& PlacesParameters();
const Parameters<SunspotsQuestion>& SunspotsParameters();
const Parameters<SunspotImportQuestion>& SunspotImportParameters();
const Parameters<InitQuestion>& InitParameters();
const Parameters<PlotQuestion>& PlotParameters();
const Parameters<MapQuestion>& MapParameters();

}  // namespace wavco
