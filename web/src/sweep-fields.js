// The user's sweep of the demand: the fields "Desde", "Hasta" and "Paso",
// filled from the case (the sum of PGMIN to the sum of PGMAX, in a round
// step) until the user types in them. Their text goes to the program as it
// stands (`--pd FROM:TO:STEP`), which works the points out exactly in
// decimal; the program also says whether it takes the range, and why not.

/** Points a sweep filled from the case has at least. */
const DEFAULT_STEPS = 20;

/** Short decimals for a number the page worked out in binary. @param {number} value */
const short = (value) => String(Number(value.toPrecision(10)));

/**
 * The sweep a case suggests: from the sum of its plants' PGMIN to the sum
 * of their PGMAX, in the round step (1, 2, 2.5 or 5 times a power of ten)
 * that makes at least DEFAULT_STEPS steps; the one demand of the sum of
 * PGMIN when the range is empty (PGMAX not typed yet, or below PGMIN), so
 * that a range the page fills is one the program takes; null when a limit
 * is not a number.
 * @param {{ PGMIN: string, PGMAX: string }[]} plants the limits as the form shows them
 * @returns {{ from: string, to: string, step: string } | null}
 */
export function defaultSweep(plants) {
  const from = plants.reduce((sum, plant) => sum + Number(plant.PGMIN.trim() || '0'), 0);
  const to = plants.reduce((sum, plant) => sum + Number(plant.PGMAX.trim() || '0'), 0);
  if (!Number.isFinite(from) || !Number.isFinite(to)) return null;
  const span = to - from;
  if (!(span > 0) || !Number.isFinite(span)) return { from: short(from), to: short(from), step: '1' };
  const raw = span / DEFAULT_STEPS;
  const power = 10 ** Math.floor(Math.log10(raw));
  const multiple = [1, 2, 2.5, 5, 10].find((factor) => short(factor * power) !== '0' && factor * power >= raw * (1 - 1e-9)) ?? 10;
  return { from: short(from), to: short(to), step: short(multiple * power) };
}

export class SweepFields {
  #from;
  #to;
  #step;
  #note;
  /** whether the user typed the range (or it came with the case's address): the case no longer fills it */
  own = false;

  /**
   * @param {HTMLElement} root the fields' box @param {() => void} onInput called when the user types in a field
   */
  constructor(root, onInput) {
    const field = (/** @type {string} */ id) => /** @type {HTMLInputElement} */ (root.querySelector(`#${id}`));
    this.#from = field('sweep-from');
    this.#to = field('sweep-to');
    this.#step = field('sweep-step');
    this.#note = /** @type {HTMLElement} */ (root.querySelector('#sweep-note'));
    root.addEventListener('input', () => {
      this.own = true;
      onInput();
    });
  }

  /** FROM:TO:STEP as typed. */
  text() {
    return `${this.#from.value.trim()}:${this.#to.value.trim()}:${this.#step.value.trim()}`;
  }

  /** The range the case suggests, unless the user's own is kept. @param {{ PGMIN: string, PGMAX: string }[]} plants */
  fill(plants) {
    const range = this.own ? null : defaultSweep(plants);
    if (range) this.#show(range.from, range.to, range.step);
  }

  /** The range kept with a case (its address or the browser's storage). @param {string} text FROM:TO:STEP */
  keep(text) {
    const [from = '', to = '', step = ''] = text.split(':');
    this.own = true;
    this.#show(from, to, step);
  }

  /** @param {string} from @param {string} to @param {string} step */
  #show(from, to, step) {
    this.#from.value = from;
    this.#to.value = to;
    this.#step.value = step;
  }

  /** The program's reason for refusing the range, or null when it takes it. @param {string | null} text */
  showRefusal(text) {
    for (const input of [this.#from, this.#to, this.#step]) input.setAttribute('aria-invalid', text === null ? 'false' : 'true');
    this.#note.textContent = text ?? '';
    this.#note.className = `note${text === null ? '' : ' error'}`;
  }
}
