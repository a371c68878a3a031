// The checker's findings, one a line, as FILE:LINE:COLUMN: warning: TEXT.

/** @typedef {{ line: number, column: number, text: string }} Finding */

const FINDING = /^.*?:(\d+):(\d+): (?:warning|error): (.*)$/;

/** @param {string} output @returns {Finding[]} */
export function parseFindings(output) {
  return output.split('\n').flatMap((line) => {
    const parts = FINDING.exec(line.replace(/\r$/, ''));
    return parts ? [{ line: Number(parts[1]), column: Number(parts[2]), text: parts[3] }] : [];
  });
}
