/*
 * Turns the argument list into LaunchOptions, or into an error message at the first argument it
 * cannot accept. Parsing fills a local copy that is moved to the caller only at the end, so a
 * failed parse leaves the caller's options untouched. Arguments are read from left to right: a
 * repeated option overrides the earlier one, except --set and --trace, which collect their values.
 * The list must not contain the program name, since its first entry is already read as an option.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace kivrana {
namespace {

// Accepts text only if the whole of it is a number that fits T: "12x" stops before the end, "" has
// no digits, and a leading space or plus sign is refused. *out may already be changed when this
// returns false, as with "12x", so use it only after true.
template <class T> bool ParseNumber(const std::string& text, T* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

const char* UsageText() {
    // This text is kept by hand apart from the parser, so a new option needs both a line here and
    // a branch in ParseCommandLine.
    return "usage: kivrana [options]\n"
           "  --headless            no window, no sound device; frame time 1/60 s; virtual real time\n"
           "  --scene NAME          first scene (default \"Menu\")\n"
           "  --frames N            quit after N frames (exit 0)\n"
           "  --data-dir DIR        store, settings, analytics, logs (default: $XDG_DATA_HOME/kivrana)\n"
           "  --resources DIR       resources folder (default: the one built with the game)\n"
           "  --input FILE          scripted input timeline\n"
           "  --set KEY=VALUE       write a persisted integer before the first scene (repeatable)\n"
           "  --dump-prefs          at exit, print every persisted key as KEY=VALUE, sorted\n"
           "  --screenshot FILE     at exit, write the last frame as PNG (window mode)\n"
           "  --seed N              seed of the random draws\n"
           "  --list-components     print every registered component type and exit\n"
           "  --dump-scene          at exit, print every object of the loaded scenes\n"
           "  --trace NAME          every frame, print the position of the shown object NAME\n"
           "  --dump-ui             at exit, print every shown UI element that takes the pointer:\n"
           "                        NAME x=X y=Y w=W h=H (window pixels, top left origin)\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions* out, std::string* error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string* v) {
            // Takes the next argument as it stands and moves i past it, so the loop does not read
            // it as an option. That holds for text with dashes too: after --scene, "--headless"
            // becomes the scene name.
            if (i + 1 >= args.size()) {
                *error = "option " + a + " needs a value";
                return false;
            }
            *v = args[++i];
            return true;
        };
        // An empty name would quietly mean the default: the player's own data, the built-in folder.
        auto named = [&](std::string* v, const char* what) {
            if (!value(v)) {
                return false;
            }
            if (v->empty()) {
                *error = "option " + a + " needs " + what + ", not an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dump-prefs") {
            o.dumpPrefs = true;
        } else if (a == "--list-components") {
            o.listComponents = true;
        } else if (a == "--dump-scene") {
            o.dumpScene = true;
        } else if (a == "--dump-ui") {
            o.dumpUi = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag. Parsing goes on, so a bad argument after --help still makes the
            // call fail.
            o.help = true;
        } else if (a == "--scene") {
            if (!named(&o.scene, "a scene name")) {
                return false;
            }
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(&v)) {
                return false;
            }
            // The signed type lets "-5" parse, which the second test then refuses; 0 is accepted.
            if (!ParseNumber(v, &n) || n < 0) {
                *error = "option --frames: \"" + v + "\" is not a frame count";
                return false;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            if (!named(&o.dataDir, "a folder")) {
                return false;
            }
        } else if (a == "--resources") {
            if (!named(&o.resourcesDir, "a folder")) {
                return false;
            }
        } else if (a == "--input") {
            if (!named(&o.inputFile, "a file name")) {
                return false;
            }
        } else if (a == "--screenshot") {
            if (!named(&o.screenshot, "a file name")) {
                return false;
            }
        } else if (a == "--trace") {
            if (!named(&v, "an object name")) {
                return false;
            }
            o.traces.push_back(v);
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!value(&v)) {
                return false;
            }
            // The range check comes from the type of seed: 4294967296 overflows 32 bits, and a
            // minus sign is not accepted for an unsigned type.
            if (!ParseNumber(v, &seed)) {
                *error = "option --seed: \"" + v + "\" is not a number from 0 to 4294967295";
                return false;
            }
            o.seed = seed;
        } else if (a == "--set") {
            if (!value(&v)) {
                return false;
            }
            size_t eq = v.find('=');
            int32_t n = 0;
            // The first equals sign divides key and value, so a key cannot contain one:
            // "Coins=500" gives Coins and 500, while "A=B=3" fails because "B=3" is not a number.
            // An empty key and an empty value are refused as well.
            if (eq == std::string::npos || eq == 0 || !ParseNumber(v.substr(eq + 1), &n)) {
                *error = "option --set: \"" + v + "\" is not KEY=VALUE with a 32-bit integer VALUE";
                return false;
            }
            // Pairs keep the order of the command line, and a key given twice stays in the list
            // twice.
            o.sets.emplace_back(v.substr(0, eq), n);
        } else {
            *error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    *out = std::move(o);
    return true;
}

} // namespace kivrana
