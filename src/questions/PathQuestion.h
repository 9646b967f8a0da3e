#pragma once

#include <string>
#include <vector>

#include "locations/PathPrediction.h"
#include "questions/Options.h"
#include "questions/Prediction.h"

namespace wavco {

// What a one-path question (chart, bands, plot) computes from: the prediction of the options,
// the path's ends of [[FROM] TO], and its 24 hours.
struct PredictedPath {
  Prediction prediction;
  PathEnds ends;
  PathDay day;
};

// Checks the options and the places, writes the places' notes to the context's warnings, and
// predicts the path's day, as every one-path question does.
PredictedPath PredictPath(const std::vector<std::string>& places, const CommonOptions& common,
                          const QuestionContext& context);

}  // namespace wavco
