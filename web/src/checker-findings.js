// The checker's findings, one a line, as FILE:LINE:COLUMN: KIND: TEXT (the
// kind, a warning or an error, in the checker's language).

/** @typedef {{ line: number, column: number, text: string }} Finding */

const FINDING = /^.*?:(\d+):(\d+): [^\s:]+: (.*)$/;

/** @param {string} output @returns {Finding[]} */
export function parseFindings(output) {
  return output.split('\n').flatMap((line) => {
    const parts = FINDING.exec(line.replace(/\r$/, ''));
    return parts ? [{ line: Number(parts[1]), column: Number(parts[2]), text: parts[3] }] : [];
  });
}
