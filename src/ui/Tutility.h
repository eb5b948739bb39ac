#pragma once

#include <array>
#include <string>

// Static display helpers: money texts and their HTML forms.
class Tutility {
  public:
    // Integer part, two decimals, unit text.
    using MoneyTexts = std::array<std::string, 3>;

    static inline const std::string UNIT_COLOR = "#EF5C38";

    // Divides by 1000 once per unit ("A" below 1000, "B" to "Z", then "AA" to "AZ"), cuts the
    // rest to hundredths and shows 999.01 to 999.99 as 999.99. Past "AZ" the division stops,
    // so anything from 1e156 up reads 999.99 AZ. spaceFlg pads the integer part with blanks
    // to three characters.
    static MoneyTexts convertMoneyStyle(double value, bool spaceFlg = false);

    // int.dec, then the unit in the unit colour.
    static std::string moneyPlainForm(const MoneyTexts& m);
    // The plain form followed by "/秒".
    static std::string moneyPerSecondForm(const MoneyTexts& m);
    // int., the decimals in a font element of that size, then the unit in the unit colour.
    static std::string moneySmallDecimalsForm(const MoneyTexts& m, const std::string& size = "24");

    // The shortest decimal text that reads back as the same double, always in plain
    // notation: "12", "0.5", "999.99"; "NaN", "Infinity", "-Infinity"; -0 reads "0".
    static std::string numberToText(double v);

    // The unit text after `divisions` divisions by 1000 (0 to 51).
    static const std::string& unitOf(int divisions);
    static constexpr int UNIT_COUNT = 52;
};
