#pragma once
#include <functional>
#include <string>

// The number rules of a numeric edit box, without any widget: bounds, grid,
// steps, the stored value and how typed text becomes a value.
//
// The stored value is a double. Every value the window keeps in a box is a
// whole number of at most three digits, and the text form shows at most 15
// significant digits, which is exactly what a double carries; a wider type
// would only add digits that are never shown.
//
// Invariants kept by the setters: Min <= Max - Tolerance, Tolerance != 0,
// Tolerance <= Step <= LargeStep with both whole multiples of Tolerance, and
// Min <= stored value <= Max.
//
// The owner is told of two things through callbacks: `show` gets the text to
// display whenever the stored value is redisplayed, `changed` runs after the
// stored value has changed and been shown. Both may re-enter the setters.
class NumberRules {
public:
    using ShowText = std::function<void(const std::string &)>;
    using Changed = std::function<void()>;

    NumberRules(ShowText show, Changed changed);

    double storedValue() const { return stored_; }
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    double tolerance() const { return tolerance_; }
    double step() const { return step_; }
    double largeStep() const { return largeStep_; }
    double shift() const { return shift_; }
    bool decimalsAllowed() const { return decimalsAllowed_; }

    void setValue(double x);
    void setIntValue(int n);
    void setMin(double x);
    void setMax(double x);
    void setTolerance(double x);
    void setStep(double x);
    void setLargeStep(double x);
    void setShift(double x);

    // Snaps the stored value to the grid and shows it.
    void redisplay();
    // Takes the value of the text (AppError when it is no number; then
    // nothing changes).
    void commit(const std::string &text);
    // A stepping key: commit the text, then move by delta (+-Step, +-LargeStep).
    void stepBy(const std::string &text, double delta);

    // What Value and intValue read from a text: empty reads 0.
    static double valueOfText(const std::string &text);
    static int intValueOfText(const std::string &text);

    // Text to number: optional blanks, sign, digits with an optional "."
    // part, optional exponent, blanks. False when the text is no number or
    // lies beyond the range of a double (a value too small to show reads 0).
    static bool tryParse(const std::string &text, double &out);
    // The same, raising AppError("'<text>' is not a valid floating point value").
    static double parse(const std::string &text);
    // The general format: shortest form with up to 15 significant digits,
    // "." as decimal separator, no decimal part for whole numbers, an
    // exponent ("1E20", "1.5E-6") beyond 15 integer digits or below 0.00001.
    static std::string format(double value);
    // Nearest whole number, halves to the even neighbour.
    static double roundHalfEven(double value);

    // The two typed characters that rewrite the text instead of inserting
    // into it. Texts are UTF-16 so that positions match the widget's. Both
    // return false and change nothing when the result would not fit in
    // maxLength characters.
    //
    // "-": removes a leading "-" (caret one place left, not below 0) or puts
    // one in front (caret one place right).
    static bool toggleSign(std::u16string &text, int &caret, int maxLength);
    // "." or ",": "." replaces the selection, every other "." is removed, a
    // sign that ends up second moves back in front; the caret goes right
    // after the new separator.
    static bool insertDecimalSeparator(std::u16string &text, int selectionStart,
                                       int selectionLength, int &caret, int maxLength);

private:
    double snap(double x) const;  // Shift + round((x - Shift) / Tolerance) * Tolerance
    void store(double x);         // stores, redisplays, tells the owner

    ShowText show_;
    Changed changed_;
    double stored_ = 0;
    double min_ = 0;
    double max_ = 100;
    double tolerance_ = 1;
    double step_ = 1;
    double largeStep_ = 5;
    double shift_ = 0;
    bool decimalsAllowed_ = false;
};
