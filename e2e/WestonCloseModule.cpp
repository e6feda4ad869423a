// A weston module of the Wayland tests: on SIGUSR2 the compositor asks every top-level
// window to close (xdg_toplevel.close), which is what a desktop's close button or its
// Alt+F4 does. A headless weston has no input devices, so nothing else can ask it.
//
//   weston --backend=headless --modules=/path/to/weston_close.so
#include <csignal>
#if __has_include(<libweston/desktop.h>)
#include <libweston/desktop.h>  // weston 12 and later
#else
#include <libweston-desktop/libweston-desktop.h>
#endif
#include <libweston/libweston.h>

namespace {

int CloseTopLevels(int, void* Data) {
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
  wl_event_loop* loop = wl_display_get_event_loop(Compositor->wl_display);
  return wl_event_loop_add_signal(loop, SIGUSR2, CloseTopLevels, Compositor) != nullptr ? 0 : -1;
}
