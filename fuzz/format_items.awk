# Prints, for each format text read (one per line), an item list that suits
# its data descriptors, in the layout of the format target's input: a type
# letter, a value and ";" per item. Values cycle through a few that the
# report shows: ordinary, negative, tiny, halfway and too wide for a field.
BEGIN {
  split("3 12 -5 400 0 10000", integers, " ")
  split("1234.5 -0.5 0.00012345 8.123 -0.0 1e300 0.03125 2.5e-7", reals, " ")
  label = "  MW  EJEMPLO.SAL"
}
function text_of(width,   t) {
  t = label
  while (length(t) < width) t = t " "
  return substr(t, 1, width)
}
{
  line = toupper($0)
  items = ""
  count = ""
  delimiter = ""
  for (i = 1; i <= length(line); i++) {
    c = substr(line, i, 1)
    if (delimiter != "") {
      if (c == delimiter) {
        if (substr(line, i + 1, 1) == delimiter) i++
        else delimiter = ""
      }
      continue
    }
    if (c == "'" || c == "\"") { delimiter = c; count = ""; continue }
    if (c ~ /[0-9]/) { count = count c; continue }
    if (c == " ") continue
    if (c ~ /[IFEA]/) {
      width = ""
      while (substr(line, i + 1, 1) ~ /[0-9]/) { width = width substr(line, i + 1, 1); i++ }
      repeat = count == "" ? 1 : count + 0
      for (r = 0; r < repeat; r++) {
        if (c == "I") items = items "i" integers[(ni++ % 6) + 1] ";"
        else if (c == "A") items = items "a" text_of(width == "" ? 6 : width + 0) ";"
        else items = items "d" reals[(nr++ % 8) + 1] ";"
      }
    }
    count = ""
  }
  print items
}
