// Writes the short-form cable sources of the SHDSL and ADSL templates and
// their impedance tables as C++ data (short_cable_sources.cpp), one source
// per cable template of the catalogue, in its order.
//
//   short_cable_generator OUTPUT.cpp
//
// Every value comes from two anchor templates and a line model; nothing else
// goes in.
//
// Anchors (kept exactly):
// - SHDSL: the first one pair template of run A (group 0, 512 kbit/s,
//   frequency maximum 87 kHz): rows 2/20/40/60/88 kHz, loss 2480/3740/4390/
//   4850/5360, impedance minimum 130/120/112/104/97, maximum no limit/850/
//   400/276/232.
// - ADSL: ADSL2+ annex I, EC, 8192 kbit/s (tones 1 to 511): rows tones
//   1/96/204/300/408/511, loss 2280/4350/5860/7000/8150/9170, impedance
//   minimum 98/60/60/60/60/60, maximum 450/450/162/162/162/162.
//
// Rows of every other template, at the anchor's positions in its own band:
// - SHDSL: 2 kHz, then 0.23, 0.46, 0.69 and 1.01 times the frequency maximum
//   of its system template, rounded to whole kHz.
// - ADSL: six tones from the lowest tone of its system template (the lower
//   of the two minima) to its highest downstream tone, placed as the
//   anchor's tones lie between 1 and 511, rounded to whole tones.
//
// Line model: the telegrapher's line of one copper pair per km, G = 0,
//   L = 0.6 mH/km, C = 50 nF/km,
//   R(f) = Rdc * sqrt(1 + (r / 2d)^2), skin depth d = sqrt(rho / (pi f mu0)),
//   Rdc = 2 rho / (pi r^2) (both wires), rho = 1.72e-8 Ohm m, r the wire
//   radius; gamma = sqrt((R + jwL) jwC), loss a(f) = 8.686 Re(gamma) dB/km,
//   Z0 = sqrt((R + jwL) / (jwC)).
// Wire gauges: SHDSL groups 0 to 3 are 0.4, 0.5, 0.6 and 0.9 mm (run D is
// group 0); ADSL is 0.4 mm.
//
// Values, row by row, the anchor's value times the model's ratio between
// the template and the anchor:
// - loss: the top row is a budget, the anchor's top loss less
//   kShdslDbPerDoubling (SHDSL, per pair bit rate) or kAdslDbPerDoubling
//   (ADSL, downstream rate) for each doubling of the rate over the
//   anchor's. The other rows follow the model's shape for the gauge: a row
//   where the model's loss is the fraction x = a(f_row) / a(f_top) of the top
//   row's gets the fraction of the budget that the anchor's limits hold
//   where the anchor's model fraction is x (linear between the anchor's
//   rows, linear to 0 below its first row). The anchor's own rows so keep
//   their values, and the loss rises wherever the model's does;
// - impedance limits: times |Z0(f_row)| of the template over |Z0| of the
//   anchor's row; a cell without a limit stays one.
// A two pair template equals the one pair template of its run, group and
// rate. Rows 6 to 8 (SHDSL) and 7 and 8 (ADSL) are empty.
//
// The output is refused (exit status 1, nothing written) unless the editor
// could save every template unchanged: frequencies rising, inside the
// page's cable range and, for SHDSL, inside the raster band of the system
// template's frequency maximum; losses and impedances inside the page's
// limits; impedance minimum not above maximum where both are values; loss
// rising with frequency.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/template_catalog.h"
#include "pareditor/shell/template_sources.h"

namespace {

using namespace pareditor;

constexpr double kShdslDbPerDoubling = 4.0;
constexpr double kAdslDbPerDoubling = 6.0;

constexpr double kRho = 1.72e-8;
constexpr double kMu0 = 4e-7 * M_PI;
constexpr double kInductance = 0.6e-3;
constexpr double kCapacitance = 50e-9;
constexpr double kGaugesMm[4] = {0.4, 0.5, 0.6, 0.9};
constexpr double kAdslGaugeMm = 0.4;
constexpr double kToneHz = 4312.5;

constexpr size_t kShdslRows = 5;
constexpr int16_t kShdslAnchorFreq[kShdslRows] = {2, 20, 40, 60, 88};
constexpr int16_t kShdslAnchorLoss[kShdslRows] = {2480, 3740, 4390, 4850, 5360};
constexpr int16_t kShdslAnchorZmin[kShdslRows] = {130, 120, 112, 104, 97};
constexpr int16_t kShdslAnchorZmax[kShdslRows] = {kListEndValue, 850, 400, 276, 232};
constexpr double kShdslRowFactors[kShdslRows - 1] = {0.23, 0.46, 0.69, 1.01};
constexpr int16_t kShdslFirstRowKhz = 2;
constexpr double kShdslAnchorRate = 512;
constexpr double kShdslAnchorGauge = 0.4;

constexpr size_t kAdslRows = 6;
constexpr int16_t kAdslAnchorTone[kAdslRows] = {1, 96, 204, 300, 408, 511};
constexpr int16_t kAdslAnchorLoss[kAdslRows] = {2280, 4350, 5860, 7000, 8150, 9170};
constexpr int16_t kAdslAnchorZmin[kAdslRows] = {98, 60, 60, 60, 60, 60};
constexpr int16_t kAdslAnchorZmax[kAdslRows] = {450, 450, 162, 162, 162, 162};
constexpr double kAdslAnchorRate = 8192;

// The frequency raster's bands in Hz; the widest one reaches 2200 kHz.
constexpr unsigned kRasterBands[8] = {2000000, 1000000, 500000, 200000, 100000, 50000, 10000, 5000};
constexpr unsigned kWidestBandReach = 2200000;

// ParamLimits entries of the DSL one pair and ADSL cable columns.
constexpr size_t kDslCableFrequency = 37, kDslCableLoss = 38, kDslCableZmin = 39, kDslCableZmax = 40;
constexpr size_t kAdslCableTone = 31, kAdslCableLoss = 32, kAdslCableZmin = 33, kAdslCableZmax = 34;
constexpr size_t kDslTwoPairLoss = 44;

struct Line {
  double loss;       // dB/km
  double impedance;  // |Z0| in Ohm
};

Line Model(double gaugeMm, double hz) {
  const double r = gaugeMm / 2000.0;
  const double rdc = 2.0 * kRho * 1000.0 / (M_PI * r * r);
  const double depth = std::sqrt(kRho / (M_PI * hz * kMu0));
  const double resistance = rdc * std::sqrt(1.0 + std::pow(r / (2.0 * depth), 2));
  const double w = 2.0 * M_PI * hz;
  const std::complex<double> series(resistance, w * kInductance);
  const std::complex<double> shunt(0.0, w * kCapacitance);
  return {8.686 * std::sqrt(series * shunt).real(), std::abs(std::sqrt(series / shunt))};
}

struct Rows {
  int16_t freq[kShortCableRows];
  int16_t loss[kShortCableRows];
  ImpedanceLimitTable z;
};

// The anchor's loss relative to its top row, at the point where the line
// model puts the fraction x of the top row's loss: the anchor's rows give
// the points (model fraction, limit fraction); between them the limit is
// interpolated linearly, below the first one it falls linearly to 0.
double AnchorFraction(const double* modelFraction, const double* limitFraction, size_t rows, double x) {
  size_t j = 0;
  while (j + 1 < rows && x > modelFraction[j]) ++j;
  if (x <= modelFraction[0]) return limitFraction[0] * x / modelFraction[0];
  const double t = (x - modelFraction[j - 1]) / (modelFraction[j] - modelFraction[j - 1]);
  return limitFraction[j - 1] + t * (limitFraction[j] - limitFraction[j - 1]);
}

// Rows of a template from the anchor's rows: the row frequencies in Hz of
// both, the budget ratio and the two gauges.
Rows Scale(size_t rows, const int16_t* freqs, const double* hz, const double* anchorHz, const int16_t* loss,
           const int16_t* zmin, const int16_t* zmax, double budgetRatio, double gauge, double anchorGauge) {
  Rows out{};
  for (size_t i = 0; i < kShortCableRows; ++i) {
    out.freq[i] = 0;
    out.loss[i] = out.z.minima[i] = out.z.maxima[i] = kNoValue;
  }
  const size_t top = rows - 1;
  const double shapeTop = Model(gauge, hz[top]).loss;
  const double anchorTop = Model(anchorGauge, anchorHz[top]).loss;
  double modelFraction[kShortCableRows];
  double limitFraction[kShortCableRows];
  for (size_t i = 0; i < rows; ++i) {
    modelFraction[i] = Model(anchorGauge, anchorHz[i]).loss / anchorTop;
    limitFraction[i] = static_cast<double>(loss[i]) / loss[top];
  }
  const double budget = loss[top] * budgetRatio;
  for (size_t i = 0; i < rows; ++i) {
    const Line t = Model(gauge, hz[i]);
    const double zRatio = t.impedance / Model(anchorGauge, anchorHz[i]).impedance;
    const auto scaleZ = [zRatio](int16_t v) {
      return v == kListEndValue ? v : static_cast<int16_t>(std::lround(v * zRatio));
    };
    const double fraction = AnchorFraction(modelFraction, limitFraction, rows, t.loss / shapeTop);
    out.freq[i] = freqs[i];
    out.loss[i] = static_cast<int16_t>(std::lround(budget * fraction));
    out.z.minima[i] = scaleZ(zmin[i]);
    out.z.maxima[i] = scaleZ(zmax[i]);
  }
  return out;
}

double BudgetRatio(int16_t anchorTopLoss, double dbPerDoubling, double rate, double anchorRate) {
  const double budget = anchorTopLoss - 100.0 * dbPerDoubling * std::log2(rate / anchorRate);
  return budget / anchorTopLoss;
}

Rows ShdslRows(size_t k) {
  const ShdslPlace place = ShdslPlaceOf(k);
  const ShdslRun& run = kShdslRuns[place.run];
  const double fmax = run.frequencyMax[place.rate];
  int16_t freqs[kShdslRows] = {kShdslFirstRowKhz};
  double hz[kShdslRows];
  double anchorHz[kShdslRows];
  for (size_t i = 0; i < kShdslRows; ++i) {
    if (i > 0) freqs[i] = static_cast<int16_t>(std::lround(kShdslRowFactors[i - 1] * fmax));
    hz[i] = freqs[i] * 1000.0;
    anchorHz[i] = kShdslAnchorFreq[i] * 1000.0;
  }
  const double ratio = BudgetRatio(kShdslAnchorLoss[kShdslRows - 1], kShdslDbPerDoubling,
                                   run.bitrates[place.rate], kShdslAnchorRate);
  return Scale(kShdslRows, freqs, hz, anchorHz, kShdslAnchorLoss, kShdslAnchorZmin, kShdslAnchorZmax, ratio,
               kGaugesMm[place.group], kShdslAnchorGauge);
}

Rows AdslRows(const CableTemplateRecord& cable) {
  const AdslTemplateSource& system = kAdslTemplateSources[cable.systemTemplate - kAdslSystemBase];
  const int lo = std::min(system.tones[0], system.tones[1]);
  const int hi = system.tones[2];
  int16_t tones[kAdslRows];
  double hz[kAdslRows];
  double anchorHz[kAdslRows];
  for (size_t i = 0; i < kAdslRows; ++i) {
    tones[i] = static_cast<int16_t>(lo + std::lround((kAdslAnchorTone[i] - 1) * (hi - lo) / 510.0));
    hz[i] = tones[i] * kToneHz;
    anchorHz[i] = kAdslAnchorTone[i] * kToneHz;
  }
  const double ratio = BudgetRatio(kAdslAnchorLoss[kAdslRows - 1], kAdslDbPerDoubling, cable.downRate, kAdslAnchorRate);
  return Scale(kAdslRows, tones, hz, anchorHz, kAdslAnchorLoss, kAdslAnchorZmin, kAdslAnchorZmax, ratio, kAdslGaugeMm,
               kAdslGaugeMm);
}

bool Inside(size_t limit, int16_t value) {
  return value >= ParamLimits[limit].min && value <= ParamLimits[limit].max;
}

// The highest frequency in kHz that the raster band of fmax lets through.
unsigned BandReachKhz(unsigned fmaxKhz) {
  size_t i = 1;
  while (i < 8 && kRasterBands[i] >= fmaxKhz * 1000) ++i;
  const unsigned band = kRasterBands[i - 1];
  return (band == kRasterBands[0] ? kWidestBandReach : band) / 1000;
}

// Empty when the rows pass every rule, else what is wrong.
std::string Fault(const Rows& rows, bool shdsl, unsigned reachKhz) {
  const size_t freqLimit = shdsl ? kDslCableFrequency : kAdslCableTone;
  const size_t lossLimit = shdsl ? kDslCableLoss : kAdslCableLoss;
  const size_t zminLimit = shdsl ? kDslCableZmin : kAdslCableZmin;
  const size_t zmaxLimit = shdsl ? kDslCableZmax : kAdslCableZmax;
  for (size_t i = 0; i < kShortCableRows && rows.freq[i] != 0; ++i) {
    const int16_t zmin = rows.z.minima[i];
    const int16_t zmax = rows.z.maxima[i];
    const std::string row = "row " + std::to_string(i + 1) + ": ";
    if (!Inside(freqLimit, rows.freq[i])) return row + "frequency outside the cable range";
    if (shdsl && static_cast<unsigned>(rows.freq[i]) > reachKhz) return row + "frequency outside the raster band";
    if (i > 0 && rows.freq[i] <= rows.freq[i - 1]) return row + "frequency not rising";
    if (!Inside(lossLimit, rows.loss[i]) || (shdsl && !Inside(kDslTwoPairLoss, rows.loss[i]))) {
      return row + "loss outside its limits";
    }
    if (i > 0 && rows.loss[i] <= rows.loss[i - 1]) return row + "loss not rising";
    if ((zmin != kListEndValue && !Inside(zminLimit, zmin)) || (zmax != kListEndValue && !Inside(zmaxLimit, zmax))) {
      return row + "impedance outside its limits";
    }
    if (zmin != kListEndValue && zmax != kListEndValue && zmin > zmax) return row + "impedance minimum above maximum";
  }
  return {};
}

std::string Words(const int16_t* words) {
  std::string text = "{";
  for (size_t i = 0; i < kShortCableRows; ++i) text += (i ? ", " : "") + std::to_string(words[i]);
  return text + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  std::vector<Rows> all;
  for (size_t i = 0; i < kShortCableTemplates; ++i) {
    const bool shdsl = i < kShdslTemplates;
    const CableTemplateRecord& cable = CableTemplateAt(kShdslCableBase + i);
    const Rows rows = shdsl ? ShdslRows(i) : AdslRows(cable);
    const unsigned reach = shdsl ? BandReachKhz(kShdslRuns[ShdslPlaceOf(i).run].frequencyMax[ShdslPlaceOf(i).rate]) : 0;
    const std::string fault = Fault(rows, shdsl, reach);
    if (!fault.empty()) {
      std::fprintf(stderr, "%s: %s\n", cable.name, fault.c_str());
      return 1;
    }
    all.push_back(rows);
  }

  // Templates with equal impedance limits share one table.
  std::map<std::string, size_t> tableOf;
  std::string tables;
  std::string sources;
  for (size_t i = 0; i < all.size(); ++i) {
    const std::string z = "{" + Words(all[i].z.minima) + ", " + Words(all[i].z.maxima) + "}";
    auto [it, fresh] = tableOf.emplace(z, tableOf.size());
    if (fresh) tables += "    " + z + ",\n";
    sources += "    {" + Words(all[i].freq) + ", " + Words(all[i].loss) + ", &kTables[" + std::to_string(it->second) +
               "]},  // " + CableTemplateAt(kShdslCableBase + i).name + "\n";
  }

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Written by pareditor/shell/tools/short_cable_generator.cpp, whose head\n"
               "// documents the model; run it again instead of editing this file.\n"
               "#include \"pareditor/shell/template_sources.h\"\n\n"
               "namespace pareditor {\n\nnamespace {\n\n"
               "const ImpedanceLimitTable kTables[%zu] = {\n%s};\n\n}  // namespace\n\n"
               "const ShortCableSource kShortCableSources[kShortCableTemplates] = {\n%s};\n\n"
               "}  // namespace pareditor\n",
               tableOf.size(), tables.c_str(), sources.c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
