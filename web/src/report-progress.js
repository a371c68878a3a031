// How far a run has gone, read from the report as it is written: each
// iteration of the loss-aware LAMBDA iteration opens with its ITERACION line.

const ITERATION_LINE = ' ITERACION .............. =';

/** How much of the text already scanned a new look starts with. */
export const OVERLAP = ITERATION_LINE.length;

/**
 * Iterations opened in a piece of the report. The piece starts with the
 * last `countedTail` characters of the previous look, so that a line cut
 * between two looks is still found; a line lying wholly in that tail was
 * counted then and is not counted again.
 * @param {string} piece @param {number} countedTail
 */
export function countIterations(piece, countedTail) {
  let count = 0;
  for (let at = piece.indexOf(ITERATION_LINE); at >= 0; at = piece.indexOf(ITERATION_LINE, at + 1)) {
    if (at + ITERATION_LINE.length > countedTail) ++count;
  }
  return count;
}
