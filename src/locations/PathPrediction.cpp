#include "locations/PathPrediction.h"

#include "locations/Coordinates.h"
#include "model/LocationAngles.h"
#include "model/Luf.h"
#include "model/Muf.h"
#include "model/MufPlan.h"
#include "model/PathGeometry.h"

namespace wavco {

bool PathOpenAt(float lufMhz, float mufMhz, float frequencyMhz) {
  return !(lufMhz > frequencyMhz || mufMhz < frequencyMhz);
}

PathDay PredictPathDay(const PredictionSettings& settings, const Location& transmitter,
                       const Location& receiver) {
  const SpherePoint tx = RadiansOf(transmitter);
  const SpherePoint rx = RadiansOf(receiver);
  PathDay day;
  day.azimuthDeg = WholeDegrees(GreatCircleInverse(tx.lat, tx.lon, rx.lat, rx.lon).bearing);
  day.distanceNm = PathDistanceNm(transmitter, receiver);

  const PathGeometry geometry = ComputePathGeometry(rx.lat, rx.lon, tx.lat, tx.lon);
  PredictionSettings moment = settings;
  const MufPlan plan = PlanMuf(geometry, moment);
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    moment.hourUtc = static_cast<float>(hour);
    const SolarPosition sun = ComputeSolarPosition(moment);
    day.lufMhz[hour] = ComputeLuf(geometry, sun, moment.month);
    day.mufMhz[hour] = ComputeMuf(plan, moment);
  }
  return day;
}

PathMoment PredictPathMoment(const PredictionSettings& settings, const SolarPosition& sun,
                             const Location& home, const Location& far) {
  const SpherePoint end1 = RadiansOf(home);
  const SpherePoint end2 = RadiansOf(far);
  // One moment per path: a plan of the MUF would cost more than the one MUF it serves.
  const PathGeometry geometry = ComputePathGeometry(end1.lat, end1.lon, end2.lat, end2.lon);
  PathMoment moment;
  moment.lufMhz = ComputeLuf(geometry, sun, settings.month);
  moment.mufMhz = ComputeMuf(geometry, settings);
  moment.open = PathOpenAt(moment.lufMhz, moment.mufMhz, settings.frequencyMhz);
  moment.azimuthDeg = WholeDegrees(geometry.bearing);
  moment.distanceNm = PathDistanceNm(home, far);
  return moment;
}

MomentFromHome PrepareMomentFromHome(const PredictionSettings& settings, const Location& home) {
  const SpherePoint end1 = RadiansOf(home);
  return {settings, PathStartOf(end1.lat, end1.lon), DistanceStartOf(home),
          SunTermsOf(ComputeSolarPosition(settings)), MufDayTermsOf(settings)};
}

PathMoment PredictPathMoment(const MomentFromHome& prepared, const Location& far) {
  return PredictPathMoment(prepared, FarEndOf(prepared, far));
}

FarEnd FarEndOf(const MomentFromHome& moment, const Location& far) {
  const SpherePoint end2 = RadiansOf(far);
  return {PathEndOf(moment.start, end2.lat, end2.lon), DistanceEndOf(moment.distanceStart, far)};
}

FarEnd FarEndOf(const FarEnd& sameLatitude, const FarEnd& sameLongitude) {
  return {PathEndOf(sameLatitude.geometry, sameLongitude.geometry),
          DistanceEndOf(sameLatitude.distance, sameLongitude.distance)};
}

PathMoment PredictPathMoment(const MomentFromHome& prepared, const FarEnd& far) {
  const PathGeometry geometry = ComputePathGeometry(prepared.start, far.geometry);
  const PredictionSettings& settings = prepared.settings;
  PathMoment moment;
  moment.lufMhz = ComputeLuf(geometry, prepared.sun, settings.month);
  moment.mufMhz = ComputeMuf(geometry, settings, prepared.day);
  moment.open = PathOpenAt(moment.lufMhz, moment.mufMhz, settings.frequencyMhz);
  moment.azimuthDeg = WholeDegrees(geometry.bearing);
  moment.distanceNm = PathDistanceNm(prepared.distanceStart, far.distance);
  return moment;
}

}  // namespace wavco
