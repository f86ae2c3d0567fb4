#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
std::optional<WindowInfo> search(Display* dpy, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(dpy, window, &name) && name != nullptr) {
        bool match = title == name;
        XFree(name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(dpy, window, &attributes) && attributes.map_state == IsViewable) {
            Window child = 0;
            WindowInfo info;
            info.id = window;
            XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), 0, 0, &info.x, &info.y, &child);
            info.width = attributes.width;
            info.height = attributes.height;
            return info;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<WindowInfo> found;
    if (XQueryTree(dpy, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) found = search(dpy, children[i], title);
        if (children) XFree(children);
    }
    return found;
}
}  // namespace

std::optional<WindowInfo> findWindow(const std::string& display, const std::string& title) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (dpy == nullptr) return std::nullopt;
    std::optional<WindowInfo> info = search(dpy, DefaultRootWindow(dpy), title);
    XCloseDisplay(dpy);
    return info;
}

bool requestClose(const std::string& display, unsigned long window) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (dpy == nullptr) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(dpy, window, False, NoEventMask, &event);
    XFlush(dpy);
    XCloseDisplay(dpy);
    return sent != 0;
}
