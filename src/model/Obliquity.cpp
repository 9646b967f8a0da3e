// Obliquity factor of the absorption: secant, or a Gauss-Laguerre sum of the Chapman integral.
//
// Glossary (angles in rad):
//   chi      solar zenith angle            X    radius over scale height, 921
//   c        cos chi                        u    c - DegToRad, the secant branch's test value
//   y, g     sine and angle of the grazing ray at the top of the integral
//   h        integration step, (g - chi) / 20 (negative)
//   S        scale of the sum, -X sin chi h
//   s, w     Gauss-Laguerre node and weight
//   t        offset of the node from chi;  q = sin(chi + t);  v = t / 2
//   F        integrand at a node, exp(e) / q^2 with e = 2 + X (1 - sin chi / sin(chi + t))
//   P        running weighted sum

#include "model/Obliquity.h"

#include <cmath>
#include <span>

#include "model/Constants.h"

namespace wavco {

namespace {

struct LaguerreNode {
  double node;
  double weight;
};

// The rules at the precision the model uses; the 8-node rule is the first eight nodes of the
// 10-point rule.
constexpr LaguerreNode TwoNodes[] = {{3.41421, 0.146447}, {0.585786, 0.853554}};
constexpr LaguerreNode FourNodes[] = {
    {9.39507, 0.0005392951}, {4.53662, 0.0388879}, {1.74576, 0.357419}, {0.322548, 0.603154}};
constexpr LaguerreNode EightNodes[] = {
    {16.2793, 4.24931e-07}, {11.8438, 2.82592e-05}, {8.33016, 0.000753008}, {5.5525, 0.009501519},
    {3.40143, 0.0620875},   {1.80834, 0.218068},    {0.729455, 0.40112},    {0.137794, 0.308441}};

constexpr Extended ScaleRatio = 921;

// Whether 921 u^4 >= 350 chi, with u^4 from the power function. The power function is slow,
// so the test first uses the product (u u)(u u), which differs from it by a few units in the
// last place of extended precision at most; only where the two sides lie closer than a
// relative 1e-15 does it decide with the power function itself. The outcome is the same.
bool SecantSuffices(Stored u, Stored chi) {
  const Extended square = Ext(u) * Ext(u);
  const Extended left = 921 * (square * square);
  const Extended right = 350 * Ext(chi);
  if (std::fabs(left - right) > 1e-15 * std::fmax(std::fabs(left), std::fabs(right))) {
    return left >= right;
  }
  return 921 * std::pow(Ext(u), 4) >= right;
}

Stored Integrand(Stored chi, Stored step, double node) {
  const Stored t = Store(Ext(step) * node);
  const Stored q = Store(std::sin(Ext(chi) + Ext(t)));
  const Stored v = Store(Ext(t) / 2);
  const Extended e = 2 * ScaleRatio * std::sin(Ext(v)) * std::cos(Ext(v) + Ext(chi)) / Ext(q) + 2;
  return Store(std::exp(e) / Ext(q) / Ext(q));
}

}  // namespace

Stored ObliquityFactor(Stored zenithRad) {
  const SineCosine zenith = SinCos(Ext(zenithRad));
  return ObliquityFactor(zenithRad, Store(zenith.cosine), zenith.sine);
}

Stored ObliquityFactor(Stored zenithRad, Stored cosZenith, Extended sinZenith) {
  const Stored chi = zenithRad;
  const Stored c = cosZenith;
  const Stored u = Store(Ext(c) - Ext(DegToRad));
  if (SecantSuffices(u, chi)) {
    return Store(1 / Ext(c));
  }

  static const Extended log10X = std::log(ScaleRatio) / Ext(Ln10);
  const Extended sinChi = sinZenith;
  Stored y = Store(ScaleRatio * sinChi / (ScaleRatio + log10X + 28));
  if (y < -1) {
    y = Store(-0.999999);
  }
  if (y > 1) {
    y = Store(0.999999);
  }
  const Stored g = Store(Ext(HalfPi) - Ext(ACS(y)));
  const Stored h = Store((Ext(g) - Ext(chi)) / 20);
  const Stored scale = Store(-ScaleRatio * sinChi * Ext(h));

  std::span<const LaguerreNode> rule = TwoNodes;
  if (u < 0) {
    rule = EightNodes;
  } else if (40 * Ext(chi) > ScaleRatio * Ext(u)) {
    rule = FourNodes;
  }

  // The running sum is stored after every node but the last, whose term, sum and scaling make
  // one step.
  Stored sum = Store(rule.front().weight * Ext(Integrand(chi, h, rule.front().node)));
  for (std::size_t i = 1; i + 1 < rule.size(); ++i) {
    sum = Store(rule[i].weight * Ext(Integrand(chi, h, rule[i].node)) + Ext(sum));
  }
  const LaguerreNode& last = rule.back();
  return Store((last.weight * Ext(Integrand(chi, h, last.node)) + Ext(sum)) * Ext(scale));
}

}  // namespace wavco
