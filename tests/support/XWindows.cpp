/*
 * Queries an X display through Xlib, opening a fresh connection for each call and closing it on
 * return. findWindow walks the window tree depth-first from the root and returns the first
 * viewable window whose name equals the title, with its position in root coordinates.
 * readWindowPicture copies a viewable window's pixels into packed red, green and blue bytes, and
 * requestClose sends the close message a window manager would send. The error handler is
 * process-wide, so failed requests show up in return values instead of ending the test.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// Xlib's own handler ends the process on any error, and a window can vanish
// between two requests while its program ends: the request that failed
// reports it instead.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// One connection to the display for the length of one query.
class Connection {
public:
    // The handler is set even when the display cannot be opened; callers check get() for null
    // before any request.
    explicit Connection(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
        XSetErrorHandler(ignoreError);
    }
    ~Connection() {
        if (dpy_ != nullptr) XCloseDisplay(dpy_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* get() const { return dpy_; }

private:
    Display* dpy_;
};

// Pre-order search: a window whose name matches but is not viewable is passed over and its
// children are still searched, and the loop stops at the first child subtree that returns a match.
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
            // Translating the window's own (0, 0) to the root gives its position on the screen,
            // whatever offsets its parents add.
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
    // A failing XQueryTree, as for a window that has just vanished, leaves found empty and ends
    // this branch.
    if (XQueryTree(dpy, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) found = search(dpy, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

// The position of a channel within a pixel value, from its mask.
int shiftOf(unsigned long mask) {
    // Counts the zero bits below the lowest set bit: a mask of 0xff00 gives 8, and a zero mask
    // gives 0.
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
}  // namespace

std::optional<Rgb> WindowPicture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    // Pixels are packed row by row, three bytes each: in a picture 4 wide, (1, 2) starts at (2 · 4
    // + 1) · 3 = 27.
    const std::size_t index = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    // Guards against a byte vector shorter than width and height promise.
    if (index + 2 >= rgb.size()) return std::nullopt;
    return Rgb{rgb[index], rgb[index + 1], rgb[index + 2]};
}

std::optional<WindowInfo> findWindow(const std::string& display, const std::string& title) {
    Connection connection(display);
    if (connection.get() == nullptr) return std::nullopt;
    return search(connection.get(), DefaultRootWindow(connection.get()), title);
}

std::optional<WindowPicture> readWindowPicture(const std::string& display, unsigned long window) {
    Connection connection(display);
    Display* dpy = connection.get();
    if (dpy == nullptr) return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width <= 0 || attributes.height <= 0) {
        return std::nullopt;
    }
    // XGetImage fails on a window that is not wholly on the screen; with the ignoring handler that
    // comes back as a null image.
    XImage* image = XGetImage(dpy, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    WindowPicture picture;
    picture.width = image->width;
    picture.height = image->height;
    picture.rgb.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
    const int redShift = shiftOf(image->red_mask);
    const int greenShift = shiftOf(image->green_mask);
    const int blueShift = shiftOf(image->blue_mask);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Each channel is masked, shifted down to the low bits, then cut to its low 8 bits.
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.rgb.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> redShift));
            picture.rgb.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> greenShift));
            picture.rgb.push_back(static_cast<std::uint8_t>((pixel & image->blue_mask) >> blueShift));
        }
    }
    XDestroyImage(image);
    return picture;
}

bool requestClose(const std::string& display, unsigned long window) {
    Connection connection(display);
    Display* dpy = connection.get();
    if (dpy == nullptr) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window.
    Status sent = XSendEvent(dpy, window, False, NoEventMask, &event);
    // XSync makes the server handle the event before the connection is closed on return.
    XSync(dpy, False);
    return sent != 0;
}
