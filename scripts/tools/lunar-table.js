// Prints the rows of src/plugin/util/ChineseYearTable.h: the lunar years 1900..2100 from lunar-javascript,
// checked day by day against chinese-lunar-calendar (which covers 1901..2100); mismatches go to stderr.
// Run once by hand when the table needs to be made again:
//   npm install lunar-javascript@1.7.7 chinese-lunar-calendar@1.0.1 && node scripts/tools/lunar-table.js
// The two libraries differ in one month of 2057 (the eighth has 30 days in the first, 29 in the second);
// the table follows the first, with which ICU agrees there.
const {Lunar, LunarYear, Solar} = require('lunar-javascript');
const other = require('chinese-lunar-calendar');
const rows = [];
for (let y = 1900; y <= 2100; ++y) {
  const ny = Lunar.fromYmd(y, 1, 1).getSolar();
  const months = LunarYear.fromYear(y).getMonths().filter(m => m.getYear() === y);
  let leapIndex = 0, bits = 0;
  months.forEach((m, i) => { if (m.getMonth() < 0) leapIndex = i + 1; if (m.getDayCount() === 30) bits |= 1 << i; });
  if (months.length !== (leapIndex ? 13 : 12)) throw new Error('months ' + y);
  rows.push({y, ny: [ny.getYear(), ny.getMonth(), ny.getDay()], leapIndex, bits, months});
}
// Cross-check: every Gregorian day from 1900's new year to the end of 2100's lunar year.
let checked = 0, mismatches = 0;
for (const r of rows) {
  let d = Solar.fromYmd(...r.ny);
  r.months.forEach((m, i) => {
    for (let day = 1; day <= m.getDayCount(); ++day) {
      let o; try { o = other.getLunar(d.getYear(), d.getMonth(), d.getDay()); } catch (e) { d = d.next(1); continue; }
      const month = Math.abs(m.getMonth());
      if (o.lunarMonth !== month || o.lunarDate !== day || o.isLeap !== (m.getMonth() < 0)) {
        if (mismatches++ < 10) console.error('mismatch', d.toYmd(), r.y, m.getMonth(), day, JSON.stringify(o));
      }
      ++checked;
      d = d.next(1);
    }
  });
}
console.error(`checked ${checked} days, ${mismatches} mismatches`);
const lines = rows.map(r => `    {${r.y}, ${r.ny[1]}, ${r.ny[2]}, ${r.leapIndex}, 0x${r.bits.toString(16).padStart(4, '0')}},`);
console.log(lines.join('\n'));
