// A weston module of the Wayland tests: each byte written into the pipe that
// CALC_WESTON_CLOSE_PIPE names has the compositor ask every top-level window to close
// (xdg_toplevel.close), which is what a desktop's close button or its Alt+F4 does. A
// headless weston has no input devices, so nothing else can ask it. A pipe rather than a
// signal: weston 14 takes SIGUSR2 for itself and ends on it.
//
//   CALC_WESTON_CLOSE_PIPE=FIFO weston --backend=headless --modules=/path/to/weston_close.so
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#if __has_include(<libweston/desktop.h>)
#include <libweston/desktop.h>  // weston 12 and later
#else
#include <libweston-desktop/libweston-desktop.h>
#endif
#include <libweston/libweston.h>

namespace {

int CloseTopLevels(int Fd, uint32_t, void* Data) {
  char bytes[64];
  if (read(Fd, bytes, sizeof bytes) <= 0) return 0;
  auto* compositor = static_cast<weston_compositor*>(Data);
  weston_layer* layer;
  wl_list_for_each(layer, &compositor->layer_list, link) {
    weston_view* view;
    wl_list_for_each(view, &layer->view_list.link, layer_link.link) {
      if (weston_surface_is_desktop_surface(view->surface))
        weston_desktop_surface_close(weston_surface_get_desktop_surface(view->surface));
    }
  }
  return 0;
}

}  // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* Compositor, int*, char*[]) {
  const char* path = std::getenv("CALC_WESTON_CLOSE_PIPE");
  if (path == nullptr) return -1;
  // Opened for writing too, so that the pipe never reads as ended between two writers.
  const int fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  wl_event_loop* loop = wl_display_get_event_loop(Compositor->wl_display);
  return wl_event_loop_add_fd(loop, fd, WL_EVENT_READABLE, CloseTopLevels, Compositor) != nullptr
             ? 0
             : -1;
}
