/*
 * Follows what an X server paints and maps over one xcb connection, and sends it made-up input
 * over the same connection. The constructor subscribes to damage and window events and copies the
 * keyboard mapping, so the other methods rely on it having finished. drainEvents and
 * waitUntilSettled both pull events from the queue and hand them to takeEvent, which updates the
 * window and damage lists and frees the event. Input goes the other way: fakeInput queues a
 * request, and the public method that called it flushes. A failed setup or an unknown key ends the
 * process with status 2.
 */
#include "XScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <sstream>
#include <xcb/damage.h>
#include <xcb/xtest.h>

namespace quilbo::bench::outside {
namespace {

[[noreturn]] void giveUp(const char* what) {
    std::fprintf(stderr, "bench_outside: %s\n", what);
    std::exit(2);
}

// The keysyms of the named keys; a single letter or digit is its own keysym.
unsigned keysymOf(const std::string& name) {
    static const std::map<std::string, unsigned> named = {
        {"ctrl", 0xffe3},   {"alt", 0xffe9},       {"shift", 0xffe1}, {"Return", 0xff0d},
        {"Escape", 0xff1b}, {"Tab", 0xff09},       {"Down", 0xff54},  {"Up", 0xff52},
        {"F1", 0xffbe},     {"BackSpace", 0xff08}, {"space", 0x20},
    };
    if (const auto found = named.find(name); found != named.end())
        return found->second;
    // Capitals and punctuation are refused, so "F" ends the program where "f" gives 0x66.
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<unsigned char>(name[0]);
    std::fprintf(stderr, "bench_outside: no key named '%s'\n", name.c_str());
    std::exit(2);
}

} // namespace

XScreen::XScreen() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even on failure, so the error has to be asked for
    // rather than tested as null.
    if (xcb_connection_has_error(connection_))
        giveUp("cannot connect to the X server named by DISPLAY");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // A DISPLAY of ":0.1" sets screenNumber to 1, and the iterator steps once to reach that
    // screen.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    screen_ = screens.data;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present)
        giveUp("the X server has no DAMAGE extension");
    // The server hands out extension event numbers when it runs, so the damage event is known only
    // as an offset from this base.
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!test || !test->present)
        giveUp("the X server has no XTEST extension");
    // The reply is fetched just to be freed; xcb passes its ownership to the caller.
    free(xcb_damage_query_version_reply(
        connection_,
        xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    // Every drawing on the screen, whichever window it lands in, as one rectangle an event.
    const xcb_damage_damage_t whole = xcb_generate_id(connection_);
    // At this level an area painted again is reported again, so nothing has to empty the damage
    // region between waits.
    xcb_damage_create(connection_, whole, screen_->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // On the root this covers its direct children, so windows nested inside a top-level window
    // never enter mapped_.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &events);

    const xcb_setup_t* setup = xcb_get_setup(connection_);
    firstKeycode_ = setup->min_keycode;
    // Both ends of the keycode range count, hence the + 1: 8 to 255 is 248 keycodes.
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection_,
        xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                 setup->max_keycode - setup->min_keycode + 1),
        nullptr);
    if (!mapping)
        giveUp("no keyboard mapping");
    keysymsPerKeycode_ = mapping->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    keysyms_.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(mapping));
    free(mapping);
    xcb_flush(connection_);
}

XScreen::~XScreen() {
    xcb_disconnect(connection_);
}

void XScreen::takeEvent(xcb_generic_event_t* event, Clock::time_point when, Settled& settled) {
    // The top bit marks an event sent by another client; without it 0x93 becomes 0x13, a map
    // event. Errors arrive here with type 0, match no branch and are just freed.
    const uint8_t type = event->response_type & 0x7f;
    if (type == damageEvent_) {
        settled.painted = true;
        // This is the time the event was read here, not the server's timestamp, so a late read
        // gives a late damage time.
        settled.lastDamage = when;
        if (keepDamages_) {
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            damages_.push_back(
                {when, damage->area.x, damage->area.y, damage->area.width, damage->area.height});
        }
    } else if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        mapped_.push_back({map->window, map->override_redirect != 0});
    } else if (type == XCB_UNMAP_NOTIFY) {
        const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
        // A window that is mapped again was removed here first, so it returns at the end of the
        // list as the newest.
        std::erase_if(mapped_,
                      [unmap](const MappedWindow& window) { return window.id == unmap->window; });
    }
    free(event);
}

void XScreen::drainEvents() {
    // The summary is thrown away, but mapped_ and damages_ are still updated. Damage taken in here
    // no longer counts as painted in a later wait.
    Settled ignored;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
        takeEvent(event, Clock::now(), ignored);
}

// The deadline limits only the wait for the first damage. After that each damage restarts the
// quiet time: with quietMs 200 and damage at 50 and 180 ms, the return comes at about 380 ms, even
// past the deadline.
Settled XScreen::waitUntilSettled(int quietMs, int deadlineMs) {
    Settled settled;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (true) {
        // The queue is emptied before poll because xcb may already have read events off the socket
        // while fetching a reply, and poll would not wake for those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            takeEvent(event, Clock::now(), settled);
        // A broken connection also yields no events, which would otherwise pass for a quiet
        // screen.
        if (xcb_connection_has_error(connection_))
            giveUp("the connection to the X server broke");
        const Clock::time_point now = Clock::now();
        const Clock::time_point until =
            settled.painted ? settled.lastDamage + std::chrono::milliseconds(quietMs) : deadline;
        if (now >= until)
            return settled;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
        // The cast rounds down, so 0.4 ms left would poll for 0 ms and spin; the added 1 prevents
        // that.
        poll(&descriptor, 1, static_cast<int>(wait.count()) + 1);
    }
}

xcb_window_t XScreen::newestWindow() const {
    for (auto window = mapped_.rbegin(); window != mapped_.rend(); ++window)
        if (!window->overrideRedirect)
            return window->id;
    return 0;
}

XScreen::Geometry XScreen::geometryOf(xcb_window_t window) {
    Geometry result;
    // The position in this reply is relative to the parent, which may be a window manager's frame,
    // so only the size is used. A window that is gone gives no reply and leaves zeros.
    if (xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr)) {
        result.width = geometry->width;
        result.height = geometry->height;
        free(geometry);
    }
    if (xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, screen_->root, 0, 0),
            nullptr)) {
        result.x = place->dst_x;
        result.y = place->dst_y;
        free(place);
    }
    return result;
}

void XScreen::focus(xcb_window_t window) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

// The mapping is one flat table with keysymsPerKeycode_ entries a keycode: with 7 entries and a
// first keycode of 8, index 210 is keycode 8 + 30 = 38. The lowest matching keycode wins, and the
// column it was found in is dropped.
xcb_keycode_t XScreen::keycodeOf(unsigned keysym) {
    for (std::size_t i = 0; i < keysyms_.size(); ++i)
        if (keysyms_[i] == keysym)
            return static_cast<xcb_keycode_t>(firstKeycode_ + i / keysymsPerKeycode_);
    giveUp("a key of the chord is on no key of the keyboard");
}

// For a motion, detail 0 makes x and y absolute on the root; key and button events leave them at
// 0.
void XScreen::fakeInput(uint8_t type, uint8_t detail, int x, int y) {
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, screen_->root,
                        static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
}

// All names are looked up before the first press, so an unknown key ends the program with nothing
// held down. "ctrl+f" presses ctrl then f, and releases f then ctrl.
void XScreen::pressKeys(const std::string& chord) {
    std::vector<xcb_keycode_t> keys;
    std::stringstream parts(chord);
    for (std::string part; std::getline(parts, part, '+');)
        keys.push_back(keycodeOf(keysymOf(part)));
    for (const xcb_keycode_t key : keys)
        fakeInput(XCB_KEY_PRESS, key);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        fakeInput(XCB_KEY_RELEASE, *key);
    xcb_flush(connection_);
}

void XScreen::movePointer(int x, int y) {
    fakeInput(XCB_MOTION_NOTIFY, 0, x, y);
    xcb_flush(connection_);
}

void XScreen::click() {
    fakeInput(XCB_BUTTON_PRESS, 1);
    fakeInput(XCB_BUTTON_RELEASE, 1);
    xcb_flush(connection_);
}

} // namespace quilbo::bench::outside
