#pragma once

// The outside benchmark's view of the X server: the painted pixels of the whole screen through the
// DAMAGE extension, the windows that are mapped, and keys and clicks sent through XTEST as a user's
// would be. Only libxcb; no toolkit, so that nothing of the programs measured runs in here.
#include <chrono>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace quilbo::bench::outside {

using Clock = std::chrono::steady_clock;

// A top-level window that was mapped, in the order of mapping.
struct MappedWindow {
    xcb_window_t id = 0;
    bool overrideRedirect = false; // menus, tooltips: windows a user never gives the focus to
};

// What a wait for the screen to settle saw: the last damage and whether any came at all.
struct Settled {
    bool painted = false;
    Clock::time_point lastDamage;
};

class XScreen {
public:
    XScreen(); // connects to $DISPLAY; exits with a message when the server lacks an extension
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // Waits for the first damage after now (up to `deadlineMs`), then for `quietMs` without any;
    // reports the time of the last damage. Windows mapped meanwhile are recorded.
    Settled waitUntilSettled(int quietMs, int deadlineMs);
    // While on, every damage is kept: when, and where on the screen.
    struct Damage {
        Clock::time_point when;
        int x, y, width, height;
    };
    void keepDamages(bool on) {
        keepDamages_ = on;
        damages_.clear();
    }
    const std::vector<Damage>& damages() const { return damages_; }
    // Takes in what the server has sent, without waiting.
    void drainEvents();

    // The windows mapped since the last forgetWindows() and still mapped, oldest first.
    const std::vector<MappedWindow>& mappedWindows() const { return mapped_; }
    void forgetWindows() { mapped_.clear(); }
    // The newest mapped window that is not a menu or tooltip; 0 when there is none.
    xcb_window_t newestWindow() const;

    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0; // on the screen
    };
    Geometry geometryOf(xcb_window_t window);
    void focus(xcb_window_t window);

    // A key chord such as "ctrl+f", "alt+t", "5", "Return"; pressed and released in that order.
    // The request is on its way to the server when this returns.
    void pressKeys(const std::string& chord);
    void movePointer(int x, int y);
    void click(); // the left button pressed and released where the pointer is
    int screenWidth() const { return screen_->width_in_pixels; }
    int screenHeight() const { return screen_->height_in_pixels; }

private:
    xcb_keycode_t keycodeOf(unsigned keysym);
    void takeEvent(xcb_generic_event_t* event, Clock::time_point when, Settled& settled);
    void fakeInput(uint8_t type, uint8_t detail, int x = 0, int y = 0);

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    uint8_t damageEvent_ = 0;
    std::vector<MappedWindow> mapped_;
    bool keepDamages_ = false;
    std::vector<Damage> damages_;
    std::vector<xcb_keysym_t> keysyms_;
    int keysymsPerKeycode_ = 0;
    xcb_keycode_t firstKeycode_ = 0;
};

} // namespace quilbo::bench::outside
