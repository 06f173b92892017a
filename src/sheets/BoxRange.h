#pragma once
// The range of values a numeric box of the property pages accepts, held by the page that owns the
// box and checked as that page checks it when it reads the box ("Please enter a number between
// 1e-005 and 1000."). The edit-box series looks the range up by the box's series parameter id, so
// that a sweep started from a box can only take values the box itself would take.

class CDataExchange;

struct CBoxRange {
    float min;
    float max;

    // The range check of the value exchanged last (reading only), in the box's single precision.
    void Check(CDataExchange& dx, double value) const;

    // The range of the box with this series parameter id; nullptr for a box without one.
    static const CBoxRange* OfSeriesBox(int paramId);
};
