// Start-up to the first title frame, timed over the whole process: the game
// started offscreen for one frame, as a player's first start would run it.
// `cold` gives every start an empty GL shader cache (a fresh machine, or a
// driver update): the driver compiles every shader the first frame draws.
// `warm` reuses one cache, as every later start does. Each start also gets
// an empty save folder, so a cache the game keeps there is cold too.
// Pin it as the figures are quoted: `taskset -c 0,1 bench_app_start`.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const char* what) {
  std::string pattern = (fs::temp_directory_path() / (std::string("pomra-start-") + what + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

struct StartResult {
  double wallSeconds = 0, cpuSeconds = 0;
  bool ok = false;
};

// One start of the game for a single frame, with the GL shader cache in `shaderCache`.
StartResult StartOnce(const fs::path& shaderCache) {
  const fs::path data = FreshFolder("data"), shots = FreshFolder("shots");
  const std::string cacheEnv = "MESA_SHADER_CACHE_DIR=" + shaderCache.string();
  std::vector<std::string> args = {POMRA_EXECUTABLE, "--screenshot", shots.string(), "--screenshot-every",
                                   "1000000",        "--frames",     "1",            "--data-dir",
                                   data.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  StartResult r;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    putenv(const_cast<char*>(cacheEnv.c_str()));
    putenv(const_cast<char*>("MESA_SHADER_CACHE_DISABLE=false"));
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage use{};
  if (pid > 0 && wait4(pid, &status, 0, &use) == pid) {
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::remove_all(shots, ec);
  return r;
}

void Run(benchmark::State& state, bool warm) {
  const fs::path shared = warm ? FreshFolder("cache") : fs::path{};
  if (warm && !StartOnce(shared).ok) {
    state.SkipWithError("the game did not start: " POMRA_EXECUTABLE);
    return;
  }
  double cpu = 0;
  for (auto _ : state) {
    const fs::path cache = warm ? shared : FreshFolder("cache");
    const StartResult r = StartOnce(cache);
    if (!warm) {
      std::error_code ec;
      fs::remove_all(cache, ec);
    }
    if (!r.ok) {
      state.SkipWithError("the game did not start: " POMRA_EXECUTABLE);
      break;
    }
    state.SetIterationTime(r.wallSeconds);
    cpu += r.cpuSeconds;
  }
  state.counters["cpuSeconds"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  if (warm) {
    std::error_code ec;
    fs::remove_all(shared, ec);
  }
}

void BM_StartToTitleFrameCold(benchmark::State& state) { Run(state, false); }
void BM_StartToTitleFrameWarm(benchmark::State& state) { Run(state, true); }

// Each start takes about half a second: eleven, with the median and the
// least as the figures (the machine's other work only ever adds time).
double Least(const std::vector<double>& v) {
  double m = v.empty() ? 0 : v[0];
  for (double x : v) m = x < m ? x : m;
  return m;
}
void RepeatedStarts(benchmark::internal::Benchmark* b) {
  b->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(11)
      ->ComputeStatistics("min", Least)
      ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_StartToTitleFrameCold)->Apply(RepeatedStarts);
BENCHMARK(BM_StartToTitleFrameWarm)->Apply(RepeatedStarts);

}  // namespace
