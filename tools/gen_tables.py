"""Writes the eight data tables under assets/textfile/ (run from anywhere; Python 3 only).

The tables themselves are committed; the build never runs this script. Fixed values (the
rank table, incomes of levels 1 to 34, the sample prices) are written exactly; prices between
the samples are interpolated geometrically, and beyond level 34 incomes keep doubling while
the price, counted in seconds of the level's own income, grows by the power of the level
that the last given samples follow.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
import gen_tables_content as content  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textfile")
MONEY_MAX = 9.99999e155

RANK_EXP = ([50, 120, 400, 800, 1500, 2400, 3800, 5000, 6820, 9450, 13310, 19080, 27830, 41380,
             62760, 89040, 100000, 110000, 120000, 130000, 140000] + [150000] * 77 + [0])
PRICE_SAMPLES = {2: 59520, 3: 1317120, 10: 4404952320, 14: 1.08075e11, 23: 9.26e13,
                 34: 2.52831e17}
RECORD_SAMPLES = {  # record: (rarity, target)
    1: ("ちょいレア", 100), 2: ("レア", 1000), 3: ("超レア", 10000), 4: ("ちょいレア", 1),
    5: ("レア", 1), 6: ("ちょいレア", 300), 7: ("レア", 3000), 8: ("超レア", 30000),
    9: ("ちょいレア", 1), 10: ("ちょいレア", 100), 11: ("レア", 1000), 12: ("超レア", 10000),
    13: ("ちょいレア", 5), 14: ("レア", 100), 15: ("ちょいレア", 1), 16: ("レア", 30),
    17: ("超レア", 500), 18: ("レア", 1), 19: ("ちょいレア", 1), 20: ("超レア", 1),
    21: ("ちょいレア", 1), 22: ("レア", 10), 23: ("超レア", 150), 24: ("レア", 100),
    25: ("ちょいレア", 10), 26: ("レア", 100),
}
SPECIAL_ROWS = {
    "kisekaeItem1Data.txt": set(range(3, 7)) | set(range(25, 31)) | {58, 59, 60}
    | set(range(67, 73)),
    "kisekaeItem2Data.txt": set(range(3, 7)) | {58, 59, 60} | set(range(67, 73)),
    "kisekaeItem3Data.txt": set(range(3, 7)) | {34, 35, 36} | set(range(43, 49)),
}


def number(value):
    """Whole numbers below 1e11 in full, larger ones as "1.08075E+11" (six digits at most)."""
    if value < 1e11:
        return str(int(round(value)))
    mantissa, exponent = f"{value:.5E}".split("E")
    mantissa = mantissa.rstrip("0").rstrip(".")
    return f"{mantissa}E{exponent[0]}{int(exponent[1:]):02d}"


def income(level):
    return 10.0 * 2 ** (level - 1)


def price(level):
    if level == 1:
        return 0.0
    if level in PRICE_SAMPLES:
        return float(PRICE_SAMPLES[level])
    seconds = {lv: p / income(lv) for lv, p in PRICE_SAMPLES.items()}
    known = sorted(seconds)
    if level > known[-1]:
        a, b = known[-2], known[-1]
        power = math.log(seconds[b] / seconds[a]) / math.log(b / a)
        s = seconds[b] * (level / b) ** power
    else:
        a = max(lv for lv in known if lv < level)
        b = min(lv for lv in known if lv > level)
        t = (level - a) / (b - a)
        s = math.exp(math.log(seconds[a]) * (1 - t) + math.log(seconds[b]) * t)
    p = s * income(level)
    if p < 1e11:  # rounded to four significant digits, as a price list would show it
        step = 10 ** max(0, int(math.floor(math.log10(p))) - 3)
        p = round(p / step) * step
    return p


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write("\ufeff" + header + "\n")
        for row in rows:
            f.write("\t".join(str(c) for c in row) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    assert len(RANK_EXP) == 99
    write("rankData.txt", "ランク\t必要経験値", [(r, e) for r, e in enumerate(RANK_EXP, 1)])

    assert len(content.TENPURA) == 200
    rows, last = [], -1.0
    for level, (name, text) in enumerate(content.TENPURA, 1):
        p = price(level)
        assert p > last and p <= MONEY_MAX and income(level) <= MONEY_MAX
        last = p
        rows.append((level, name, number(income(level)), number(p), text))
    assert rows[13][3] == "1.08075E+11" and rows[22][3] == "9.26E+13"
    write("tenpuraData.txt", "レベル\t名前\t秒間収入\t価格\t説明", rows)

    for name, items, size in [("kisekaeItem1Data.txt", content.HEAD, 72),
                              ("kisekaeItem2Data.txt", content.ACCESSORY, 72),
                              ("kisekaeItem3Data.txt", content.BASE, 48)]:
        assert len(items) == size, name
        rows = []
        for no, (item, kind, condition) in enumerate(items, 1):
            assert (kind == 2) == (no in SPECIAL_ROWS[name]), (name, no)
            assert (kind == 0) == (no <= 2) and (condition is None) == (kind != 2)
            rows.append((no, item, kind) + ((condition,) if condition else ()))
        write(name, "番号\t名前\t解放種類\t解放条件", rows)

    assert len(content.JISSEKI) == 80
    rows = []
    for no, (name, rarity, text, hint, target) in enumerate(content.JISSEKI, 1):
        if no in RECORD_SAMPLES:
            assert (rarity, target) == RECORD_SAMPLES[no], no
        rows.append((no, name, rarity, text, hint, target))
    write("jissekiData.txt", "番号\t名前\tレア度\t説明\tヒント\t目標", rows)

    assert len(content.ITEMS) == 5
    write("itemData.txt", "番号\t名前\t説明",
          [(no, n, t) for no, (n, t) in enumerate(content.ITEMS, 1)])

    # An empty message is the number and a tab alone.
    write("tutorialData.txt", "番号\tメッセージ",
          [(no, content.TUTORIAL.get(no, "")) for no in range(1, 302)])


if __name__ == "__main__":
    main()
