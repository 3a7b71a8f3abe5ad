// DSL two-pair results (automatic type 3): the one-pair measurement on two
// pairs of one cable, Line 1 and Line 2, with the near-end (NEXT) and
// far-end (FEXT) crosstalk from Line 1 into Line 2 seen at the master and
// at the slave, and a NEXT and a FEXT minimum in the cable limit table. The
// lines decode, are computed and judged as the one-pair lines are; the
// crosstalk is read whatever the lines byte says, averaged over the band
// and judged against its minima.
#pragma once

#include <cstdint>

#include "transfer/decode/dsl1_result.h"

namespace transfer {

inline constexpr int kDsl2Lines = kDsl1Lines;
inline constexpr int kDsl2Pages = 5;

using CrosstalkCurve = CheckedCurveBlock<kDslPoints, 7>;

struct Dsl2ResultArea : AutoTypeArea {
  ResultFamily Family;
  DslSystem System;
  LimitColumn NextMin;  // dB per limit row, 200/210 = none
  LimitColumn FextMin;
  DslLine Lines[kDsl2Lines];
  uint32_t CrosstalkPresent;  // at least one of the four crosstalk curves
  CrosstalkCurve NextMaster;
  CrosstalkCurve NextSlave;
  float NextLimit[kDslPoints];
  CrosstalkCurve FextMaster;  // received at the master
  CrosstalkCurve FextSlave;   // received at the slave
  float FextLimit[kDslPoints];
  // The band averages; a band without a grid point has none and their
  // texts stay empty.
  uint32_t AveragesPresent;
  DslLevel NextMasterAverage;
  DslLevel NextSlaveAverage;
  DslLevel FextMasterAverage;
  DslLevel FextSlaveAverage;
  uint32_t CrosstalkVerdict;
  uint32_t Verdict;
  uint32_t Page;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return kDsl2Pages; }
  // Pages 1 and 3 show the lines, 2 and 4 their DC values, 5 the crosstalk.
  bool PagePresent(int page) const override;
};

// The area of the active slot when it is a two-pair one, else null.
Dsl2ResultArea* ActiveDsl2Area();

// Decode the active slot's record into a fresh area of the slot, judge it,
// set the slot's verdict and format the texts. Opening the window follows.
void PrepareDsl2Result();

// The steps, on the area of the slot being decoded.
void UnpackDsl2Record(const ResultRecord& record, Dsl2ResultArea& a);
void ComputeDsl2LineCapacity(Dsl2ResultArea& a, int line);
void ComputeDsl2CrosstalkAverages(Dsl2ResultArea& a);
void BuildDsl2LimitCurves(Dsl2ResultArea& a);
void EvaluateDsl2Result(Dsl2ResultArea& a);
void FormatDsl2Texts(Dsl2ResultArea& a);

}  // namespace transfer
