#include "kivo/seams.h"

Seams& Seams::instance() {
    static Seams s;
    return s;
}

Seams::Seams()
    : _input(std::make_unique<InputSeam>()),
      _cursor(std::make_unique<CursorSeam>()),
      _terminal(std::make_unique<TerminalSeam>()),
      _display(std::make_unique<DisplaySeam>()),
      _system(std::make_unique<SystemSeam>()),
      _error(std::make_unique<ErrorSeam>()),
      _services(std::make_unique<ServicesSeam>()),
      _splash(std::make_unique<SplashSeam>()) {}
