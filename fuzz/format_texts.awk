# Prints every format text of the program's statements, one per line: each
# string constant that opens with "(", adjacent constants joined as the
# compiler joins them, escapes undone.
{ source = source $0 "\n" }
END {
  n = length(source)
  for (i = 1; i < n; i++) {
    if (substr(source, i, 2) != "\"(") continue
    text = ""
    at = i
    while (substr(source, at, 1) == "\"") {
      at++
      while (at <= n) {
        c = substr(source, at, 1)
        if (c == "\\") { text = text substr(source, at + 1, 1); at += 2; continue }
        if (c == "\"") break
        text = text c
        at++
      }
      at++
      while (substr(source, at, 1) ~ /[ \t\n]/) at++
    }
    print text
    i = at
  }
}
