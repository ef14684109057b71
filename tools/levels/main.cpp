// pelmora-levels: writes the level catalogue, or proves one.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "tools/levels/cluster_file.h"
#include "tools/levels/enumerate.h"
#include "tools/levels/generate.h"
#include "tools/levels/parallel.h"
#include "tools/levels/progress_bar.h"
#include "tools/levels/verify.h"

namespace {

constexpr const char* kUsage =
    "usage: pelmora-levels generate --out FILE [--seed N] [--jobs N] [--tasks N] [--steps N]\n"
    "       pelmora-levels verify FILE [--jobs N] [--every-block]\n";

bool writeFile(const std::string& path, const std::string& text);

int usage(const std::string& problem) {
  std::cerr << "pelmora-levels: " << problem << '\n' << kUsage;
  return 2;
}

std::optional<unsigned long long> number(const char* text) {
  if (!text || !*text) return std::nullopt;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
  }
  errno = 0;
  const unsigned long long v = std::strtoull(text, nullptr, 10);
  if (errno) return std::nullopt;
  return v;
}

int generate(int argc, char** argv) {
  GenerateOptions options;
  std::string out;
  for (int i = 2; i < argc; ++i) {
    const std::string flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (flag == "--out" && value) {
      out = value;
    } else if (flag == "--seed" || flag == "--jobs" || flag == "--tasks" || flag == "--steps") {
      const auto v = number(value);
      if (!v || (flag != "--seed" && (*v == 0 || *v > 1000000000))) return usage(flag + " needs a whole number" + (flag == "--seed" ? "" : " from 1"));
      if (flag == "--seed") options.seed = *v;
      if (flag == "--jobs") options.jobs = int(*v);
      if (flag == "--tasks") options.tasks = int(*v);
      if (flag == "--steps") options.stepsPerTask = int(*v);
    } else {
      return usage("unknown or incomplete option " + flag);
    }
    ++i;
  }
  if (out.empty()) return usage("generate needs --out FILE");
  options.progress = [](int done, int total, int deepest) {
    drawProgress(std::cerr, done, total, "tasks, deepest minmove " + std::to_string(deepest));
  };
  const GenerateResult result = generateCatalogue(options);
  if (result.levels.empty()) {
    std::cerr << "pelmora-levels: " << result.error << '\n';
    return 1;
  }
  std::cerr << result.candidates << " distinct clusters found, deepest minmove " << result.deepest << '\n';
  for (int p = 0; p < kPackCount; ++p) {
    std::cerr << "pack " << p + 1 << ": every block matters in " << result.packs[p].everyBlockMatters << " of "
              << result.packs[p].levels << " levels\n";
  }
  return writeFile(out, catalogueJson(result.levels)) ? 0 : 1;
}

// Writes beside the target and renames, so a failed run never leaves half a file.
bool writeFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
      std::cerr << "pelmora-levels: cannot write " << temporary << '\n';
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::cerr << "pelmora-levels: cannot rename " << temporary << " to " << path << ": " << std::strerror(errno) << '\n';
    return false;
  }
  return true;
}

// "A-B" or "A": a range of block counts.
bool blockRange(const char* text, EnumerateOptions& options) {
  if (!text) return false;
  const std::string s = text;
  const size_t dash = s.find('-');
  const auto low = number(s.substr(0, dash).c_str());
  const auto high = dash == std::string::npos ? low : number(s.substr(dash + 1).c_str());
  if (!low || !high || *low > *high || *high > 1000) return false;
  options.minBlocks = int(*low);
  options.maxBlocks = int(*high);
  return true;
}

void printHistogram(const EnumerateResult& r, std::ostream& out) {
  out << "    H     clusters        positions\n";
  HardnessCount all;
  for (size_t h = 1; h < r.histogram.size(); ++h) {
    char row[64];
    std::snprintf(row, sizeof row, "%5zu %12llu %16llu\n", h, (unsigned long long)r.histogram[h].clusters,
                  (unsigned long long)r.histogram[h].positions);
    out << row;
    all.clusters += r.histogram[h].clusters;
    all.positions += r.histogram[h].positions;
  }
  out << "  all " << all.clusters << " clusters, " << all.positions << " positions with a way out, of " << r.positions
      << " in " << r.layouts << " layouts (largest " << r.largestLayout << ")\n";
}

int enumerate(int argc, char** argv) {
  EnumerateOptions options;
  std::string out;
  for (int i = 2; i < argc; ++i) {
    const std::string flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    const auto v = number(value);
    if (flag == "--out" && value) {
      out = value;
    } else if (flag == "--blocks") {
      if (!blockRange(value, options)) return usage("--blocks needs a count or a range such as 3-9");
    } else if (flag == "--from" || flag == "--sample" || flag == "--jobs" || flag == "--side") {
      if (!v || *v > (flag == "--jobs" ? unsigned(kMaxJobs) : 1000000u) || (flag != "--sample" && *v == 0))
        return usage(flag + " needs a whole number" + (flag == "--sample" ? "" : " from 1") +
                     (flag == "--jobs" ? " to " + std::to_string(kMaxJobs) : ""));
      if (flag == "--from") options.listFrom = int(*v);
      if (flag == "--sample") options.samplePerHardness = int(*v);
      if (flag == "--jobs") options.jobs = int(*v);
      if (flag == "--side") options.side = int(*v);
    } else {
      return usage("unknown or incomplete option " + flag);
    }
    ++i;
  }
  if (out.empty()) return usage("enumerate needs --out FILE");
  options.progress = [](int done, int total) { drawProgress(std::cerr, done, total, "of the layouts' positions"); };
  const EnumerateResult result = enumerateBoard(options);
  if (!result.error.empty()) {
    std::cerr << "pelmora-levels: " << result.error << '\n';
    return 1;
  }
  printHistogram(result, std::cout);
  ClusterFile file{options.side, options.listFrom, options.samplePerHardness, result.listed};
  return writeFile(out, clusterFileText(file)) ? 0 : 1;
}

int verify(int argc, char** argv) {
  VerifyOptions options;
  std::string path;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--every-block") {
      options.everyBlock = true;
    } else if (arg == "--jobs") {
      const auto v = number(i + 1 < argc ? argv[i + 1] : nullptr);
      if (!v || *v == 0 || *v > 4096) return usage("--jobs needs a whole number from 1");
      options.jobs = int(*v);
      ++i;
    } else if (path.empty() && arg.rfind("--", 0) != 0) {
      path = arg;
    } else {
      return usage("unexpected argument " + arg);
    }
  }
  if (path.empty()) return usage("verify needs a FILE");
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "pelmora-levels: cannot open " << path << '\n';
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();
  return verifyCatalogue(text.str(), options, std::cout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage("no command given");
  const std::string command = argv[1];
  if (command == "generate") return generate(argc, argv);
  if (command == "verify") return verify(argc, argv);
  if (command == "enumerate") return enumerate(argc, argv);
  return usage("unknown command " + command);
}
