/* Presses and releases one key in the X window whose title contains TITLE, for the end-to-end test:
 *   send_key TITLE KEYSYM [HOLD_MILLISECONDS]
 * Exit codes: 0 sent, 1 usage, 2 no display, 3 no such window, 4 no such key. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The first window whose name contains `title`. */
static Window FindWindow(Display* display, Window window, const char* title) {
  char* name = NULL;
  if (XFetchName(display, window, &name) && name != NULL) {
    const int same = strstr(name, title) != NULL;
    XFree(name);
    if (same) return window;
  }
  Window root, parent, *children = NULL;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i)
    found = FindWindow(display, children[i], title);
  if (children != NULL) XFree(children);
  return found;
}

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 2;
  const Window window = FindWindow(display, DefaultRootWindow(display), argv[1]);
  if (window == 0) return 3;
  const KeySym key = XStringToKeysym(argv[2]);
  if (key == NoSymbol) return 4;
  const int hold = argc > 3 ? atoi(argv[3]) : 100;

  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XKeyEvent event;
  memset(&event, 0, sizeof event);
  event.display = display;
  event.window = window;
  event.root = DefaultRootWindow(display);
  event.subwindow = None;
  event.time = CurrentTime;
  event.same_screen = True;
  event.keycode = XKeysymToKeycode(display, key);
  event.type = KeyPress;
  XSendEvent(display, window, True, KeyPressMask, (XEvent*)&event);
  XFlush(display);
  usleep((useconds_t)hold * 1000);
  event.type = KeyRelease;
  XSendEvent(display, window, True, KeyReleaseMask, (XEvent*)&event);
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
