// Measures, for each program given, the time from its start to its window mapped and
// painted, its peak memory, and whether it stays asleep while nobody touches it, beside a
// bare Qt window of the same size run the same way; how long the first switch to each
// further page takes; and how many instructions each start costs. It is an X client of its
// own on the display it is given (a private Xvfb with a window manager), and touches the
// programs only to press Ctrl+Tab in them and to close their window.
//
// Method. The harness takes the time just before fork, execs the program, and watches
// the windows created on the root window. The program's window is the one mapped whose
// _NET_WM_PID is the child's. A Damage object on that window reports each drawing into
// it; after each report the harness reads the window's pixels back (GetImage) and keeps
// a hash of them. Once nothing has been drawn for a while, the last image is the painted
// window: "painted" is the time of the damage report after which the pixels read back
// first equal it. Drawing done between that report and its read-back would make the time
// early by at most the read-back's duration, which is printed beside it. The window is then closed
// as a user closes it (WM_DELETE_WINDOW), and the peak resident size is the child's ru_maxrss from
// wait4. Runs of the programs are interleaved, in an order that rotates, after one run of each that
// is not counted (it fills the caches).
//
// First switches: in further interleaved runs, once the window is painted, the harness
// presses Ctrl+Tab through the XTest extension, as a user would to reach the next page,
// and times from the key press to the page painted, by the same read-backs; again until
// the window shows its first page again. Each of those switches shows a page for the first
// time, which is when a page's widgets are made.
//
// Instructions: with --instructions, one more run of each program under callgrind, from
// its start until its window is painted: then callgrind_control dumps the counts. They do
// not move with the machine's load as times do.
//
// Idle: in one more run of each program, 2 s after the window is painted, the harness
// reads the CPU ticks of the whole process (utime + stime in /proc/PID/stat) and the
// context switches of all its threads (/proc/PID/task/*/status), waits 5 s, and reads
// them again. It then counts the system calls of all threads for 3 s with strace -c,
// when strace is there. A program without timers shows 0 ticks and 0 switches.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "startup_bench: %s\n", What.c_str());
  std::exit(EXIT_FAILURE);
}

struct Program {
  std::string name;
  std::string path;
};

struct Options {
  std::vector<Program> programs;  // the first is the reference
  int runs = 10;
  int quietMs = 500;
  int timeoutMs = 15000;
  bool idle = true;
  bool instructions = false;
};

// How one start is run: under which command, how long a quiet spell ends the painting,
// and what is done with the painted window before it is closed.
struct Mode {
  std::vector<std::string> prefix;
  int quietMs = 500;
  int timeoutMs = 15000;
  // Whether what the program writes to its standard error is dropped.
  bool silent = false;
  // Called with the process, its window and the window's painted pixels.
  std::function<void(pid_t, xcb_window_t, const std::string&)> painted;
};

struct Sample {
  double mapMs = 0;
  double paintMs = 0;
  double readBackMs = 0;
  // CPU time the program's threads had used by then.
  double cpuMs = 0;
  long maxRssKiB = 0;
  std::size_t colours = 0;
  // How the program ended after its window was closed: "status 0" when all is well.
  std::string exit;
};

struct IdleFigures {
  long ticks = 0;
  long tickRate = 0;
  long voluntary = 0;
  long involuntary = 0;
  std::size_t threads = 0;
  std::optional<std::string> syscalls;  // strace's summary, when strace ran
};

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> Own(T* P) {
  return Reply<T>(P, &std::free);
}

class Display {
 public:
  Display() {
    int screenNo = 0;
    conn_ = xcb_connect(nullptr, &screenNo);
    if (xcb_connection_has_error(conn_)) Fail("cannot connect to the X display ($DISPLAY)");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    for (int i = 0; i < screenNo; ++i) xcb_screen_next(&it);
    root_ = it.data->root;

    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn_, &xcb_damage_id);
    if (ext == nullptr || !ext->present) Fail("the X server has no Damage extension");
    damageEvent_ = static_cast<std::uint8_t>(ext->first_event + XCB_DAMAGE_NOTIFY);
    Own(xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr));

    netWmPid_ = Atom("_NET_WM_PID");
    wmProtocols_ = Atom("WM_PROTOCOLS");
    wmDelete_ = Atom("WM_DELETE_WINDOW");

    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn_);
  }
  ~Display() { xcb_disconnect(conn_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  xcb_connection_t* conn() const { return conn_; }
  xcb_window_t root() const { return root_; }
  std::uint8_t damageEvent() const { return damageEvent_; }

  xcb_atom_t Atom(const char* Name) {
    auto r = Own(xcb_intern_atom_reply(
        conn_, xcb_intern_atom(conn_, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name),
        nullptr));
    if (!r) Fail(std::string("cannot intern ") + Name);
    return r->atom;
  }

  // The process that says it owns Window, or -1.
  long PidOf(xcb_window_t Window) {
    auto r = Own(xcb_get_property_reply(
        conn_, xcb_get_property(conn_, 0, Window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return -1;
    return static_cast<long>(*static_cast<std::uint32_t*>(xcb_get_property_value(r.get())));
  }

  // The window's pixels, or nothing when it cannot be read (unmapped, off screen).
  std::optional<std::string> Pixels(xcb_window_t Window) {
    auto g = Own(xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, Window), nullptr));
    if (!g) return std::nullopt;
    auto img = Own(xcb_get_image_reply(
        conn_,
        xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, 0, 0, g->width, g->height, ~0u),
        nullptr));
    if (!img) return std::nullopt;
    const auto* data = xcb_get_image_data(img.get());
    return std::string(reinterpret_cast<const char*>(data),
                       static_cast<std::size_t>(xcb_get_image_data_length(img.get())));
  }

  // The key code that gives Keysym without modifiers, or 0.
  xcb_keycode_t KeyCode(xcb_keysym_t Keysym) {
    const xcb_setup_t* setup = xcb_get_setup(conn_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = Own(xcb_get_keyboard_mapping_reply(
        conn_,
        xcb_get_keyboard_mapping(conn_, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr));
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int k = 0; k < count; ++k)
      if (syms[k * map->keysyms_per_keycode] == Keysym)
        return static_cast<xcb_keycode_t>(setup->min_keycode + k);
    return 0;
  }

  // Presses and releases Key with Control held, as the keyboard does.
  void ControlKey(xcb_keysym_t Key) {
    const xcb_keycode_t control = KeyCode(0xffe3);  // Control_L
    const xcb_keycode_t key = KeyCode(Key);
    if (control == 0 || key == 0) Fail("no key codes for Control and the key");
    for (auto [type, code] : {std::pair{XCB_KEY_PRESS, control}, std::pair{XCB_KEY_PRESS, key},
                              std::pair{XCB_KEY_RELEASE, key}, std::pair{XCB_KEY_RELEASE, control}})
      xcb_test_fake_input(conn_, static_cast<std::uint8_t>(type), code, XCB_CURRENT_TIME, XCB_NONE,
                          0, 0, 0);
    xcb_flush(conn_);
  }

  // Asks the window to close, as the close button of its frame does.
  void Close(xcb_window_t Window) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = Window;
    ev.type = wmProtocols_;
    ev.data.data32[0] = wmDelete_;
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(conn_, 0, Window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    xcb_flush(conn_);
  }

 private:
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  std::uint8_t damageEvent_ = 0;
  xcb_atom_t netWmPid_ = 0;
  xcb_atom_t wmProtocols_ = 0;
  xcb_atom_t wmDelete_ = 0;
};

std::size_t DistinctColours(const std::string& Pixels) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 4 <= Pixels.size() && seen.size() < 1000; i += 4) {
    std::uint32_t px = 0;
    std::memcpy(&px, Pixels.data() + i, 4);
    seen.insert(px & 0xffffffu);
  }
  return seen.size();
}

// Sums a "Name:  value" line of every thread's status file.
long SumThreadStatus(pid_t Pid, const std::string& Field, std::size_t* Threads = nullptr) {
  long sum = 0;
  std::size_t n = 0;
  std::error_code ec;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(Pid) + "/task", ec)) {
    std::ifstream in(task.path() / "status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind(Field + ":", 0) == 0) sum += std::stol(line.substr(Field.size() + 1));
    }
    ++n;
  }
  if (Threads != nullptr) *Threads = n;
  return sum;
}

// utime + stime of the whole process, in clock ticks.
long CpuTicks(pid_t Pid) {
  std::ifstream in("/proc/" + std::to_string(Pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; the fields are counted from after its ")".
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int i = 3; rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

// CPU time used so far by the threads of Pid that still run, from the scheduler's
// nanosecond counts.
double CpuMs(pid_t Pid) {
  double ns = 0;
  std::error_code ec;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(Pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double run = 0;
    if (in >> run) ns += run;
  }
  return ns / 1e6;
}

bool HaveStrace() { return access("/usr/bin/strace", X_OK) == 0; }

// strace -c over all threads of Pid for Seconds; the rows of its summary.
std::string CountSyscalls(pid_t Pid, int Seconds) {
  char file[] = "/tmp/startup_bench_strace_XXXXXX";
  const int fd = mkstemp(file);
  if (fd < 0) return "strace: no temporary file";
  close(fd);
  const pid_t tracer = fork();
  if (tracer == 0) {
    const std::string pid = std::to_string(Pid);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execl("/usr/bin/strace", "strace", "-f", "-c", "-o", file, "-p", pid.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::seconds(Seconds));
  kill(tracer, SIGINT);
  int status = 0;
  waitpid(tracer, &status, 0);
  std::ifstream in(file);
  std::string line;
  std::string calls;
  while (std::getline(in, line)) {
    // Rows: "% time seconds usecs/call calls [errors] syscall", and a "total" row.
    std::istringstream row(line);
    std::vector<std::string> cols;
    for (std::string c; row >> c;) cols.push_back(c);
    if (cols.size() < 5 || cols[0] == "%" || cols[0][0] == '-') continue;
    if (!calls.empty()) calls += ", ";
    calls += cols.back() + " " + cols[3];
  }
  std::remove(file);
  if (calls.empty()) return "none";
  return calls;
}

class Harness {
 public:
  explicit Harness(const Options& O) : opt_(O) {}

  // One start of Path: waits for its window to be painted, does what the mode asks with
  // it, closes it and collects its peak memory.
  Sample Run(const Program& P, const Mode& M) {
    xcb_connection_t* c = display_.conn();
    Drain();
    std::vector<std::string> command = M.prefix;
    command.push_back(P.path);
    std::vector<char*> argv;
    for (std::string& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) Fail("fork");
    if (pid == 0) {
      if (M.silent) dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
      execvp(argv[0], argv.data());
      _exit(127);
    }

    std::map<xcb_window_t, xcb_damage_damage_t> watched;
    xcb_window_t window = 0;
    Sample s;
    struct Snapshot {
      double atMs;
      double readBackMs;
      double cpuMs;
      std::size_t hash;
    };
    std::vector<Snapshot> snapshots;
    Clock::time_point lastDamage = start;
    std::string lastPixels;
    int status = 0;
    rusage usage{};
    bool exited = false;

    auto watch = [&](xcb_window_t W) {
      if (watched.count(W) != 0) return;
      const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(c, W, XCB_CW_EVENT_MASK, &mask);
      const xcb_damage_damage_t d = xcb_generate_id(c);
      xcb_damage_create(c, d, W, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      watched[W] = d;
      xcb_flush(c);
    };
    auto mapped = [&](xcb_window_t W, Clock::time_point At) {
      if (window != 0 || display_.PidOf(W) != pid) return;
      window = W;
      s.mapMs = Ms(At - start);
    };
    auto readBack = [&](Clock::time_point Reported) {
      xcb_damage_subtract(c, watched[window], XCB_NONE, XCB_NONE);
      std::optional<std::string> px = display_.Pixels(window);
      const Clock::time_point now = Clock::now();
      if (!px) return;
      snapshots.push_back({Ms(Reported - start), Ms(now - Reported), CpuMs(pid),
                           std::hash<std::string_view>{}(*px)});
      lastPixels = std::move(*px);
      lastDamage = now;
    };

    const int fd = xcb_get_file_descriptor(c);
    while (true) {
      const Clock::time_point now = Clock::now();
      if (Ms(now - start) > M.timeoutMs) {
        kill(pid, SIGKILL);
        Fail(P.name + ": no painted window within " + std::to_string(M.timeoutMs) + " ms");
      }
      if (!snapshots.empty() && Ms(now - lastDamage) > M.quietMs) break;
      if (wait4(pid, &status, WNOHANG, &usage) == pid) {
        exited = true;
        break;
      }
      pollfd pfd{fd, POLLIN, 0};
      poll(&pfd, 1, 20);
      while (auto* ev = xcb_poll_for_event(c)) {
        const Clock::time_point at = Clock::now();
        const auto type = static_cast<std::uint8_t>(ev->response_type & 0x7f);
        if (type == XCB_CREATE_NOTIFY) {
          auto* e = reinterpret_cast<xcb_create_notify_event_t*>(ev);
          if (e->parent == display_.root() && !e->override_redirect) {
            watch(e->window);
            // Mapped already before the watch took hold: take it as mapped now.
            auto a = Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, e->window),
                                                         nullptr));
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) mapped(e->window, at);
          }
        } else if (type == XCB_MAP_NOTIFY) {
          auto* e = reinterpret_cast<xcb_map_notify_event_t*>(ev);
          if (e->event == e->window && watched.count(e->window) != 0) mapped(e->window, at);
        } else if (type == display_.damageEvent()) {
          auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
          if (window != 0 && e->drawable == window) readBack(at);
        }
        std::free(ev);
      }
    }
    if (exited)
      Fail(P.name + ": exited with status " + std::to_string(status) + " before painting");

    // The painted window is the image that stays; the first read-back equal to it tells
    // when the program had finished drawing it.
    const std::size_t finalHash = std::hash<std::string_view>{}(lastPixels);
    for (const Snapshot& snap : snapshots) {
      if (snap.hash == finalHash) {
        s.paintMs = snap.atMs;
        s.readBackMs = snap.readBackMs;
        s.cpuMs = snap.cpuMs;
        break;
      }
    }
    s.colours = DistinctColours(lastPixels);
    if (s.colours < 3) Fail(P.name + ": its window stays blank");

    if (M.painted) {
      damage_ = watched[window];
      M.painted(pid, window, lastPixels);
    }

    display_.Close(window);
    const Clock::time_point closing = Clock::now();
    while (wait4(pid, &status, WNOHANG, &usage) != pid) {
      if (Ms(Clock::now() - closing) > M.timeoutMs) {
        kill(pid, SIGKILL);
        Fail(P.name + ": did not exit after its window was closed");
      }
      std::this_thread::sleep_for(milliseconds(5));
    }
    s.exit = WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                               : "signal " + std::to_string(WTERMSIG(status));
    s.maxRssKiB = usage.ru_maxrss;
    for (const auto& [w, d] : watched) {
      (void)w;
      xcb_damage_destroy(c, d);
    }
    xcb_flush(c);
    return s;
  }

  // Waits until Window has been quiet for QuietMs, after pressing Ctrl+Tab first when
  // Press: the time from the press to the read-back after which the pixels first equal
  // the final ones (negative when nothing was drawn), and those pixels.
  std::pair<double, std::string> Settle(xcb_window_t Window, bool Press, int QuietMs) {
    xcb_connection_t* c = display_.conn();
    Drain();
    xcb_damage_subtract(c, damage_, XCB_NONE, XCB_NONE);
    xcb_flush(c);
    std::string last = display_.Pixels(Window).value_or(std::string());
    const Clock::time_point start = Clock::now();
    if (Press) display_.ControlKey(0xff09);  // Tab
    std::vector<std::pair<double, std::size_t>> snapshots;
    Clock::time_point lastDamage = start;
    const int fd = xcb_get_file_descriptor(c);
    while (Ms(Clock::now() - lastDamage) <= QuietMs) {
      if (Ms(Clock::now() - start) > opt_.timeoutMs) Fail("the window never came to rest");
      pollfd pfd{fd, POLLIN, 0};
      poll(&pfd, 1, 20);
      while (auto* ev = xcb_poll_for_event(c)) {
        const Clock::time_point at = Clock::now();
        if ((ev->response_type & 0x7f) == display_.damageEvent() &&
            reinterpret_cast<xcb_damage_notify_event_t*>(ev)->drawable == Window) {
          xcb_damage_subtract(c, damage_, XCB_NONE, XCB_NONE);
          if (std::optional<std::string> px = display_.Pixels(Window)) {
            snapshots.emplace_back(Ms(at - start), std::hash<std::string_view>{}(*px));
            last = std::move(*px);
          }
          lastDamage = Clock::now();
        }
        std::free(ev);
      }
    }
    const std::size_t final = std::hash<std::string_view>{}(last);
    for (const auto& [ms, hash] : snapshots)
      if (hash == final) return {ms, last};
    return {-1.0, last};
  }

  // Gives Window the keyboard focus, as a click on its frame does, and lets it settle.
  void Focus(xcb_window_t Window) {
    xcb_set_input_focus(display_.conn(), XCB_INPUT_FOCUS_POINTER_ROOT, Window, XCB_CURRENT_TIME);
    xcb_flush(display_.conn());
    Settle(Window, false, opt_.quietMs);
  }

  void MeasureIdle(pid_t Pid, IdleFigures& F) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long ticks0 = CpuTicks(Pid);
    const long vol0 = SumThreadStatus(Pid, "voluntary_ctxt_switches");
    const long invol0 = SumThreadStatus(Pid, "nonvoluntary_ctxt_switches", &F.threads);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    F.ticks = CpuTicks(Pid) - ticks0;
    F.voluntary = SumThreadStatus(Pid, "voluntary_ctxt_switches") - vol0;
    F.involuntary = SumThreadStatus(Pid, "nonvoluntary_ctxt_switches") - invol0;
    F.tickRate = sysconf(_SC_CLK_TCK);
    if (HaveStrace()) F.syscalls = CountSyscalls(Pid, 3);
  }

 private:
  // Throws away events and errors left from an earlier run.
  void Drain() {
    Sync();
    while (auto* ev = xcb_poll_for_event(display_.conn())) std::free(ev);
  }

  // A round trip: every event caused by earlier requests has arrived once it returns.
  void Sync() {
    std::free(
        xcb_get_input_focus_reply(display_.conn(), xcb_get_input_focus(display_.conn()), nullptr));
  }

  const Options& opt_;
  Display display_;
  xcb_damage_damage_t damage_ = 0;
};

// Runs a command to its end; false unless it exits with status 0.
bool RunCommand(std::vector<std::string> Command) {
  std::vector<char*> argv;
  for (std::string& a : Command) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Asks callgrind in Pid to write the counts so far to File, and reads their total.
double DumpInstructions(pid_t Pid, const std::filesystem::path& File) {
  if (!RunCommand({"callgrind_control", "--dump", std::to_string(Pid)}))
    Fail("callgrind_control could not reach process " + std::to_string(Pid));
  const Clock::time_point asked = Clock::now();
  while (Ms(Clock::now() - asked) < 60000) {
    std::ifstream in(File);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("totals:", 0) == 0) return std::stod(line.substr(7));
    std::this_thread::sleep_for(milliseconds(100));
  }
  Fail("no callgrind counts in " + File.string());
}

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  const std::size_t n = V.size();
  return n % 2 == 1 ? V[n / 2] : (V[n / 2 - 1] + V[n / 2]) / 2;
}

Options Parse(int Argc, char** Argv) {
  Options o;
  for (int i = 1; i < Argc; ++i) {
    const std::string a = Argv[i];
    if (a == "--runs" && i + 1 < Argc) {
      o.runs = std::stoi(Argv[++i]);
    } else if (a == "--no-idle") {
      o.idle = false;
    } else if (a == "--instructions") {
      o.instructions = true;
    } else if (const auto eq = a.find('='); eq != std::string::npos && a[0] != '-') {
      o.programs.push_back({a.substr(0, eq), a.substr(eq + 1)});
    } else {
      Fail(
          "usage: startup_bench [--runs N] [--no-idle] [--instructions] REFNAME=PATH NAME=PATH...");
    }
  }
  if (o.programs.size() < 2 || o.runs < 1)
    Fail("usage: startup_bench [--runs N] [--no-idle] [--instructions] REFNAME=PATH NAME=PATH...");
  for (const Program& p : o.programs)
    if (access(p.path.c_str(), X_OK) != 0) Fail(p.path + " is not an executable");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options opt = Parse(argc, argv);
  // The programs run on the display, not on whatever platform the caller's tests use.
  unsetenv("QT_QPA_PLATFORM");
  Harness harness(opt);
  const std::size_t n = opt.programs.size();

  const Mode plain{{}, opt.quietMs, opt.timeoutMs, false, {}};
  for (const Program& p : opt.programs) harness.Run(p, plain);

  std::vector<std::vector<Sample>> samples(n);
  for (int r = 0; r < opt.runs; ++r) {
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (k + static_cast<std::size_t>(r)) % n;
      samples[i].push_back(harness.Run(opt.programs[i], plain));
      std::this_thread::sleep_for(milliseconds(100));
    }
  }

  // The first switch to each page after the first, in the order Ctrl+Tab reaches them.
  std::vector<std::vector<std::vector<double>>> switches(n);
  for (int r = 0; r < opt.runs; ++r) {
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (k + static_cast<std::size_t>(r)) % n;
      Mode switching = plain;
      switching.painted = [&](pid_t, xcb_window_t W, const std::string&) {
        harness.Focus(W);
        const std::string first = harness.Settle(W, false, opt.quietMs).second;
        for (std::size_t page = 0; page < 16; ++page) {
          const auto [ms, pixels] = harness.Settle(W, true, opt.quietMs);
          if (ms < 0 || pixels == first) break;
          if (switches[i].size() <= page) switches[i].resize(page + 1);
          switches[i][page].push_back(ms);
        }
      };
      harness.Run(opt.programs[i], switching);
    }
  }

  std::vector<double> instructions(n, 0.0);
  if (opt.instructions) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("startup_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (std::size_t i = 0; i < n; ++i) {
      // Under callgrind a program runs some fifty times slower: a longer quiet spell tells
      // that it has finished drawing.
      Mode counted{
          {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + (dir / "counts.%p").string()},
          3000,
          300000,
          true,
          {}};
      counted.painted = [&](pid_t Pid, xcb_window_t, const std::string&) {
        instructions[i] = DumpInstructions(Pid, dir / ("counts." + std::to_string(Pid) + ".1"));
      };
      harness.Run(opt.programs[i], counted);
    }
    std::filesystem::remove_all(dir);
  }

  struct Summary {
    double map, paint, cpu, readBack, rssMiB;
  };
  std::vector<Summary> sum(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<double> map, paint, cpu, readBack, rss;
    for (const Sample& s : samples[i]) {
      map.push_back(s.mapMs);
      paint.push_back(s.paintMs);
      cpu.push_back(s.cpuMs);
      readBack.push_back(s.readBackMs);
      rss.push_back(static_cast<double>(s.maxRssKiB) / 1024.0);
    }
    sum[i] = {Median(map), Median(paint), Median(cpu), Median(readBack), Median(rss)};
  }

  std::printf("start-up to window painted, and peak memory: median of %d interleaved runs\n",
              opt.runs);
  std::printf("%-10s %9s %10s %10s %10s %9s %12s %8s\n", "program", "mapped", "painted", "CPU used",
              "read-back", "max RSS", "painted/ref", "RSS/ref");
  for (std::size_t i = 0; i < n; ++i) {
    std::printf("%-10s %6.1f ms %7.1f ms %7.1f ms %7.1f ms %5.1f MiB %11.2fx %7.2fx\n",
                opt.programs[i].name.c_str(), sum[i].map, sum[i].paint, sum[i].cpu, sum[i].readBack,
                sum[i].rssMiB, sum[i].paint / sum[0].paint, sum[i].rssMiB / sum[0].rssMiB);
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::printf("  %-8s painted ms:", opt.programs[i].name.c_str());
    for (const Sample& s : samples[i]) std::printf(" %.1f", s.paintMs);
    std::printf("\n");
  }

  for (std::size_t i = 0; i < n; ++i) {
    std::map<std::string, int> endings;
    for (const Sample& s : samples[i]) ++endings[s.exit];
    std::printf("  %-8s after close:", opt.programs[i].name.c_str());
    for (const auto& [how, count] : endings) std::printf(" %s (%dx)", how.c_str(), count);
    std::printf("\n");
  }

  std::printf("\nfirst switch to each further page (Ctrl+Tab to the page painted): median of %d\n",
              opt.runs);
  for (std::size_t i = 0; i < n; ++i) {
    std::printf("%-10s", opt.programs[i].name.c_str());
    if (switches[i].empty()) std::printf(" (no other page)");
    for (std::size_t page = 0; page < switches[i].size(); ++page)
      std::printf("  page %zu: %5.1f ms (max %.1f)", page + 2, Median(switches[i][page]),
                  *std::max_element(switches[i][page].begin(), switches[i][page].end()));
    std::printf("\n");
  }

  if (opt.instructions) {
    std::printf("\nstart-up instructions, from start to the window painted (callgrind)\n");
    std::printf("%-10s %14s %8s\n", "program", "instructions", "/ref");
    for (std::size_t i = 0; i < n; ++i)
      std::printf("%-10s %12.1f M %7.2fx\n", opt.programs[i].name.c_str(), instructions[i] / 1e6,
                  instructions[i] / instructions[0]);
  }

  if (opt.idle) {
    std::printf("\nidle: from 2 s after painted, over 5 s (then system calls over 3 s)\n");
    std::printf("%-10s %9s %8s %12s %14s  %s\n", "program", "CPU ticks", "threads", "vol. switch",
                "invol. switch", "system calls (strace -f -c)");
    for (const Program& p : opt.programs) {
      IdleFigures f;
      Mode idle = plain;
      idle.painted = [&](pid_t Pid, xcb_window_t, const std::string&) {
        harness.MeasureIdle(Pid, f);
      };
      harness.Run(p, idle);
      std::printf("%-10s %9ld %8zu %12ld %14ld  %s\n", p.name.c_str(), f.ticks, f.threads,
                  f.voluntary, f.involuntary,
                  f.syscalls ? f.syscalls->c_str() : "(strace not installed)");
    }
    std::printf("(%ld ticks a second; the attach of strace itself restarts each blocked call)\n",
                sysconf(_SC_CLK_TCK));
  }
  return 0;
}
