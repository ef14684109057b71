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

#include "tools/levels/generate.h"
#include "tools/levels/progress_bar.h"
#include "tools/levels/verify.h"

namespace {

constexpr const char* kUsage =
    "usage: pelmora-levels generate --out FILE [--seed N] [--jobs N] [--tasks N] [--steps N]\n"
    "       pelmora-levels verify FILE [--jobs N] [--every-block]\n";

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
  for (int i = 2; i < argc; i += 2) {  // each option takes its value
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
  // Write beside the target and rename, so a failed run never leaves half a file.
  const std::string temporary = out + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << catalogueJson(result.levels);
    if (!file.flush()) {
      std::cerr << "pelmora-levels: cannot write " << temporary << '\n';
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), out.c_str()) != 0) {
    std::cerr << "pelmora-levels: cannot rename " << temporary << " to " << out << ": " << std::strerror(errno) << '\n';
    return 1;
  }
  return 0;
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
  return usage("unknown command " + command);
}
