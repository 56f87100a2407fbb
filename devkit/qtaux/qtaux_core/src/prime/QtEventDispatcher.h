#pragma once

// Makes the process and every thread it starts run Qt's own event
// dispatcher rather than the GLib-based one Qt takes wherever GLib is
// installed. Nothing here runs GLib sources, and Qt's own dispatcher does
// less on every wake-up, which a thread serving thousands of sockets pays
// many times a second. Call before the application object is made; a
// dispatcher the environment already chose is left alone.
namespace QtEventDispatcher {
void useQtOwn();
}
