// Writes the seeds of the modem status fuzz target: status reports as the
// modem test stores them (lines of a caption, TABs and values, some with
// the commas the report keeps out of its cells), a short one and one that
// fills the whole field. Each must split into one report line per line
// feed or comma.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <string>

#include "testing/fuzz_seeds/seed_corpus.h"
#include "transfer/decode/modem_result.h"
#include "transfer/report/modem_status_lines.h"

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  const std::string lines[] = {"Link up,Rate\t\t8128", "Margin 6.0 dB\t", "Attenuation\t12.5\t7.5 dB",
                               "Showtime 00:12:45", "CRC errors\t0\t3", "Mode ADSL2+ Annex B"};
  std::string full;
  for (size_t i = 0; full.size() + 40 < static_cast<size_t>(transfer::kModemReportSize); ++i)
    full += lines[i % std::size(lines)] + "\n";
  const std::string shortReport = lines[0] + "\n" + lines[1] + "\n";
  const std::pair<const char*, const std::string*> reports[] = {{"short.txt", &shortReport}, {"full.txt", &full}};
  for (const auto& [name, text] : reports) {
    std::string field = *text;
    field.resize(transfer::kModemReportSize, '\0');
    const auto split = transfer::ModemStatusLines(field.data(), field.size());
    // A line feed or a comma ends each line.
    const auto ends = static_cast<size_t>(std::count_if(text->begin(), text->end(), [](char c) { return c == '\n' || c == ','; }));
    corpus.Add(name, *text, split.size() == ends);
  }
  return corpus.Finish();
}
