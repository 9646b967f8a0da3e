#pragma once

#include <string>
#include <vector>

#include "locations/PathPrediction.h"
#include "pictures/Picture.h"
#include "pictures/Theme.h"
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

// What a picture of one path (bands, plot) is drawn from: the picture's format of -o and
// --format, its --size and --theme, checked in that order before anything is computed, and
// the path predicted as PredictPath does, with the numbers' format left out.
struct PathPicture {
  PictureFormat format = PictureFormat::Png;
  PictureSize size;
  PictureTheme theme = PictureTheme::Light;
  PredictedPath path;
};

PathPicture PreparePathPicture(const std::vector<std::string>& places, const CommonOptions& common,
                               const std::string& output, const std::string& size,
                               const std::string& theme, const QuestionContext& context);

}  // namespace wavco
