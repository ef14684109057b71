// pelmora-levels: enumerates the board, builds the level catalogue from the
// enumeration, or proves a catalogue.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "text/file_source.h"
#include "tools/levels/cluster_file.h"
#include "tools/levels/enumerate.h"
#include "tools/levels/generate.h"
#include "tools/levels/line_tables.h"
#include "tools/levels/parallel.h"
#include "tools/levels/progress_bar.h"
#include "tools/levels/verify.h"

namespace {

// Turns a command line into one of three runs and an exit status. main calls runCommand, which
// picks a subcommand from argv[1]; that function parses its own arguments from argv[2] on and
// stops at the first bad one, before any heavy work. Input files come whole through readInput, and
// output is built as one string and stored through writeFile. The cluster file that enumerate
// writes is what generate reads. Problems travel back as return values, so each function ends with
// the status the process exits with.
constexpr const char* kUsage =
    "usage: pelmora-levels enumerate --out FILE [--from H] [--sample N] [--jobs N] [--side N] [--blocks A-B]\n"
    "       pelmora-levels generate --clusters FILE --out FILE [--jobs N]\n"
    "       pelmora-levels verify FILE [--jobs N]\n"
    "--jobs N: threads, at most one per core the process may use (the default)\n";

// Status 2 marks a wrong command line, while fail gives 1 for work that went wrong. Returning the
// status lets a caller report and leave in one statement.
int usage(const std::string& problem) {
  std::cerr << "pelmora-levels: " << problem << '\n' << kUsage;
  return 2;
}

int fail(const std::string& problem) {
  std::cerr << "pelmora-levels: " << problem << '\n';
  return 1;
}

// Takes decimal digits and nothing else. The check comes first because strtoull alone would skip
// leading spaces, accept a sign (turning "-1" into a huge value) and stop quietly at trailing
// text.
std::optional<unsigned long long> number(const char* text) {
  if (!text || !*text) return std::nullopt;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
  }
  // strtoull sets errno on overflow but doesn't clear it on success, so an older error would
  // otherwise reject a good number.
  errno = 0;
  const unsigned long long v = std::strtoull(text, nullptr, 10);
  if (errno) return std::nullopt;
  return v;
}

// A whole number from `low` to `high`, or nothing.
std::optional<int> numberIn(const char* text, unsigned long long low, unsigned long long high) {
  const auto v = number(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  // The range check above runs on the wide value, so the cast loses nothing as long as `high` fits
  // an int.
  return int(*v);
}

std::string rangeText(unsigned long long low, unsigned long long high) {
  return " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// "A-B" or "A": a range of block counts.
bool blockRange(const char* text, EnumerateOptions& options) {
  if (!text) return false;
  const std::string s = text;
  const size_t dash = s.find('-');
  // "3-9" splits into 3 and 9; "5" has no dash, so substr takes the whole text and high copies
  // low. "-5" and "3-" leave an empty half, and "3-4-5" leaves "4-5", all of which number refuses.
  const auto low = numberIn(s.substr(0, dash).c_str(), 0, kMaxBlocks);
  const auto high = dash == std::string::npos ? low : numberIn(s.substr(dash + 1).c_str(), 0, kMaxBlocks);
  if (!low || !high || *low > *high) return false;
  // Set only once both ends have passed, so a refused range leaves the options as they were.
  options.minBlocks = *low;
  options.maxBlocks = *high;
  return true;
}

// Writes beside the target and renames, so a failed run never leaves half a
// file, nor the part-file itself.
bool writeFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  {
    // The inner block ends the stream's life, so the file is closed before the rename.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    // Flushing pushes out buffered bytes, so a full disk shows here. A failed open shows here too,
    // since the stream stays in its failed state.
    if (!file.flush()) {
      std::cerr << "pelmora-levels: cannot write " << temporary << '\n';
      file.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::cerr << "pelmora-levels: cannot rename " << temporary << " to " << path << ": " << std::strerror(errno) << '\n';
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// A folder can never take the output: said before the work, not after it.
bool isFolder(const std::string& path) {
  // The overload with an error code doesn't throw: a path that doesn't exist yet simply gives
  // false, as a new output file should.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The files the tools read are a few megabytes (the catalogue 4, the
// clusters 6); far larger ones are refused before they are read whole.
constexpr uintmax_t kMaxInputBytes = uintmax_t(32) << 20;

std::optional<std::string> readInput(const std::string& path, std::string& problem) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  // On error file_size returns the largest uintmax_t, so without the `!error` test a missing file
  // would be reported as too big. It goes on to readWholeFile instead and gets the "cannot open"
  // message.
  if (!error && size > kMaxInputBytes) {
    problem = path + " holds " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxInputBytes >> 20) +
              " MB a catalogue or cluster file may hold";
    return std::nullopt;
  }
  std::optional<std::string> text = readWholeFile(path);
  if (!text) problem = "cannot open " + path;
  return text;
}

void printHistogram(const EnumerateResult& r, std::ostream& out) {
  out << "    H     clusters        positions\n";
  HardnessCount all;
  // Index h is the hardness. Entry 0 is left out of both the rows and the totals.
  for (size_t h = 1; h < r.histogram.size(); ++h) {
    // Even three 20-digit numbers fit: 60 digits, two spaces, the newline and the closing zero
    // make 64.
    char row[64];
    std::snprintf(row, sizeof row, "%5zu %12llu %16llu\n", h, (unsigned long long)r.histogram[h].clusters,
                  (unsigned long long)r.histogram[h].positions);
    out << row;
    all.clusters += r.histogram[h].clusters;
    all.positions += r.histogram[h].positions;
  }
  out << "  all " << all.clusters << " clusters, " << all.positions << " positions with a way out, of "
      << r.positions << " in " << r.layouts << " layouts (the largest " << r.largestLayout << ")\n";
}

int enumerate(int argc, char** argv) {
  EnumerateOptions options;
  std::string out;
  for (int i = 2; i < argc; i += 2) {  // each option takes its value
    const std::string flag = argv[i];
    // Null when the option comes last. blockRange and numberIn refuse null, and the `--out` branch
    // tests for it, so a missing value always ends in a usage error.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (flag == "--out" && value) {
      out = value;
    } else if (flag == "--blocks") {
      if (!blockRange(value, options)) return usage("--blocks needs a count or a range such as 3-9, up to 18");
    } else if (flag == "--from" || flag == "--sample") {
      const auto v = numberIn(value, flag == "--from" ? 1 : 0, 1000000);
      if (!v) return usage(flag + rangeText(flag == "--from" ? 1 : 0, 1000000));
      (flag == "--from" ? options.listFrom : options.samplePerHardness) = *v;
    } else if (flag == "--jobs") {
      const auto v = numberIn(value, 1, kMaxJobs);
      if (!v) return usage(flag + rangeText(1, kMaxJobs));
      options.jobs = *v;
    } else if (flag == "--side") {
      const auto v = numberIn(value, kMinSide, kMaxSide);
      if (!v) return usage(flag + rangeText(kMinSide, kMaxSide));
      options.side = *v;
    } else {
      return usage("unknown or incomplete option " + flag);
    }
  }
  if (out.empty()) return usage("enumerate needs --out FILE");
  if (isFolder(out)) return fail("--out " + out + " is a folder");
  // Progress goes to stderr, leaving stdout to the histogram, which can then be piped or saved.
  options.progress = [](int done, int total) { drawProgress(std::cerr, done, total, "of the layouts' positions"); };
  const EnumerateResult result = enumerateBoard(options);
  if (!result.error.empty()) return fail(result.error);
  printHistogram(result, std::cout);
  // Filled by position, so the order must match the fields of ClusterFile. The side and listing
  // options are stored beside the clusters, not just the clusters.
  const ClusterFile file{options.side, options.listFrom, options.samplePerHardness, result.listed};
  return writeFile(out, clusterFileText(file)) ? 0 : 1;
}

int generate(int argc, char** argv) {
  std::string clusters, out;
  // Stays 0 only when `--jobs` is absent, since the option itself accepts nothing below 1.
  int jobs = 0;
  for (int i = 2; i < argc; i += 2) {
    const std::string flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if ((flag == "--out" || flag == "--clusters") && value) {
      (flag == "--out" ? out : clusters) = value;
    } else if (flag == "--jobs") {
      const auto v = numberIn(value, 1, kMaxJobs);
      if (!v) return usage(flag + rangeText(1, kMaxJobs));
      jobs = *v;
    } else {
      return usage("unknown or incomplete option " + flag);
    }
  }
  if (clusters.empty() || out.empty()) return usage("generate needs --clusters FILE and --out FILE");
  if (isFolder(out)) return fail("--out " + out + " is a folder");
  std::string problem;
  const auto text = readInput(clusters, problem);
  if (!text) return fail(problem);
  const ClusterFileRead read = readClusterFile(*text);
  if (!read.error.empty()) return fail(clusters + ": " + read.error);
  const GenerateResult result = generateCatalogue(read.file, jobs);
  if (!result.error.empty()) return fail(result.error);
  for (int p = 0; p < kPackCount; ++p) {
    const PackFigures& f = result.packs[p];
    std::cerr << "pack " << p + 1 << ": " << f.levels << " levels, every block matters in " << f.everyBlockMatters
              << "; per minmove:";
    // The index is the minmove and the entry its count: 40 at index 12 prints as "12x40", and
    // empty entries are skipped.
    for (size_t m = 0; m < f.perMinmove.size(); ++m) {
      if (f.perMinmove[m]) std::cerr << ' ' << m << 'x' << f.perMinmove[m];
    }
    std::cerr << '\n';
  }
  const PackFigures& hard = result.packs[kHardPack];
  // Finds the lowest minmove in use: with counts 0, 0, 0, 5 the distance from the start is 3 and
  // *bottom is 5.
  const auto bottom = std::find_if(hard.perMinmove.begin(), hard.perMinmove.end(), [](int n) { return n > 0; });
  std::cerr << "pack 3 starts at minmove " << bottom - hard.perMinmove.begin() << " with " << *bottom << " of the "
            << result.hardTies << " clusters there\n";
  return writeFile(out, catalogueJson(result.levels)) ? 0 : 1;
}

int verify(int argc, char** argv) {
  VerifyOptions options;
  std::string path;
  // Steps by one, unlike the other commands, because the file name stands alone and may come
  // before or after `--jobs`. That option skips its own value with the extra ++i.
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--jobs") {
      const auto v = numberIn(i + 1 < argc ? argv[i + 1] : nullptr, 1, kMaxJobs);
      if (!v) return usage(arg + rangeText(1, kMaxJobs));
      options.jobs = *v;
      ++i;
    } else if (path.empty() && arg.rfind("--", 0) != 0) {
      // Only the first argument without a leading "--" becomes the path; a second one, or an
      // unknown option, falls through to the usage error.
      path = arg;
    } else {
      return usage("unexpected argument " + arg);
    }
  }
  if (path.empty()) return usage("verify needs a FILE");
  std::string problem;
  const auto text = readInput(path, problem);
  if (!text) return fail(problem);
  // The report goes to stdout, and any nonzero result becomes status 1, so a script can rely on
  // the exit status alone.
  return verifyCatalogue(*text, options, std::cout) == 0 ? 0 : 1;
}

int runCommand(int argc, char** argv) {
  if (argc < 2) return usage("no command given");
  const std::string command = argv[1];
  if (command == "enumerate") return enumerate(argc, argv);
  if (command == "generate") return generate(argc, argv);
  if (command == "verify") return verify(argc, argv);
  return usage("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return runCommand(argc, argv);
  } catch (const std::bad_alloc&) {
    // Memory can run out deep inside any command; catching it here turns that into a message and
    // status 1 rather than an abort.
    return fail("out of memory");
  }
}
