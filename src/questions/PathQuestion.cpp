#include "questions/PathQuestion.h"

namespace wavco {

PredictedPath PredictPath(const std::vector<std::string>& places, const CommonOptions& common,
                          const QuestionContext& context) {
  Prediction prediction = LoadPrediction(common, context);
  PathEnds ends = ResolvePathEnds(places, common, prediction);
  WriteNotes(context.warnings, ends.notes);
  const PathDay day = PredictPathDay(prediction.settings, ends.from.location, ends.to.location);
  return {std::move(prediction), std::move(ends), day};
}

}  // namespace wavco
