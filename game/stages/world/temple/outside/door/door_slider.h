#pragma once

// One press of a temple door slider: the symbol it shows next and the way it goes after that.
namespace temple_door {

struct Slide {
    int value = 1;
    int direction = 1;
};

// Steps the value by the direction; past either end of the track 1..count it turns back, so the
// end symbol is shown once and the next press leaves it the other way.
inline Slide nextSlide(int value, int direction, int count) {
    Slide out{value + direction, direction};
    if (out.value > count) {
        out.direction = -1;
        out.value = count - 1;
    } else if (out.value < 1) {
        out.direction = 1;
        out.value = 2;
    }
    return out;
}

}  // namespace temple_door
