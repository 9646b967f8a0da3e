/*
 * Runs the steps from typed options to a predicted path. PredictPath loads the prediction first
 * because resolving the ends needs it, and PreparePathPicture checks the picture's options before
 * calling it.
 */
#include "questions/PathQuestion.h"

#include "questions/PictureOutput.h"

namespace wavco {

PredictedPath PredictPath(const std::vector<std::string>& places, const CommonOptions& common,
                          const QuestionContext& context) {
  Prediction prediction = LoadPrediction(common, context);
  PathEnds ends = ResolvePathEnds(places, common, prediction);
  // Written before the path's day is computed, so the notes come out ahead of the answer.
  WriteNotes(context.warnings, ends.notes);
  const PathDay day = PredictPathDay(prediction.settings, ends.from.location, ends.to.location);
  return {std::move(prediction), std::move(ends), day};
}

PathPicture PreparePathPicture(const std::vector<std::string>& places, const CommonOptions& common,
                               const std::string& output, const std::string& size,
                               const std::string& theme, const QuestionContext& context) {
  PathPicture picture;
  picture.format = ChoosePictureFormat(output, common.format);
  picture.size = ParseSizeOption(size);
  picture.theme = ParseThemeOption(theme);
  CommonOptions numbers = common;
  // A picture's "png" or "svg" is not among the OutputFormat names, so a copy of the options
  // carries "text" instead.
  numbers.format = "text";  // the picture's format was chosen above
  picture.path = PredictPath(places, numbers, context);
  return picture;
}

}  // namespace wavco
