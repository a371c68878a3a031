// The case form: titles, general data, a table of plants and the grid of
// loss coefficients. It holds the case as typed (the titles as the bytes of
// their lines, in the file's encoding), tells the page which fields each
// change touched, and shows beside each field why the field is refused or
// what the checker says about it.
import { GENERAL_FIELDS, PLANT_FIELDS, LOSS_FIELD, MAX_PLANTS } from './case-columns.js';
import { CaseCodec } from './case-bytes.js';

/**
 * @typedef {import('./case-columns.js').CaseModel} CaseModel
 * @typedef {import('./case-columns.js').FieldPlace} FieldPlace
 * @typedef {import('./case-columns.js').FieldLayout} FieldLayout
 * @typedef {(key: string, values?: Record<string, string | number>) => string} Translate
 * @typedef {(places: FieldPlace[], restructured: boolean) => void} ChangeListener
 */

/** The key of a field's place, as the inputs carry it. @param {FieldPlace} place */
export function placeKey(place) {
  switch (place.part) {
    case 'title': return `title:${place.index}`;
    case 'general': return `general:${place.name}`;
    case 'plant': return `plant:${place.row}:${place.name}`;
    case 'loss': return `loss:${place.row}:${place.column}`;
    default: return `heading:${place.name}`;
  }
}

export class CaseForm {
  /** @type {CaseModel} */
  model;
  #t;
  #onChange;
  #root;
  #codec = CaseCodec.fresh();
  /** titles typed with a character the file's encoding lacks (their bytes are not changed) @type {Set<number>} */
  unencodable = new Set();

  /**
   * @param {HTMLFormElement} root @param {CaseModel} model @param {Translate} t
   * @param {ChangeListener} onChange called after every change the operator
   *   makes, with the fields it touched; `restructured` when N changed the
   *   number of plant and loss lines
   */
  constructor(root, model, t, onChange) {
    this.#root = root;
    this.model = model;
    this.#t = t;
    this.#onChange = onChange;
    root.addEventListener('input', (event) => this.#typed(/** @type {HTMLInputElement} */ (event.target)));
    this.render();
  }

  /** @param {Translate} t */
  setLanguage(t) {
    this.#t = t;
    this.render();
  }

  /**
   * Shows another case (an opened file or an example).
   * @param {CaseModel} model its titles as byte strings @param {CaseCodec} codec
   */
  show(model, codec) {
    this.model = model;
    this.#codec = codec;
    this.unencodable.clear();
    this.render();
  }

  render() {
    const general = /** @type {HTMLElement} */ (this.#root.querySelector('#general-fields'));
    general.replaceChildren(...GENERAL_FIELDS.map((layout) => this.#generalField(layout)));
    this.model.titles.forEach((title, index) => {
      /** @type {HTMLInputElement} */ (this.#root.querySelector(`#title-${index}`)).value = this.#codec.readLine(title, index).text;
    });
    this.#renderPlants();
    this.#renderLosses();
  }

  /** @param {FieldLayout} layout */
  #generalField(layout) {
    const wrapper = document.createElement('div');
    wrapper.className = 'field';
    const id = `general-${layout.name}`;
    const label = Object.assign(document.createElement('label'), { htmlFor: id, textContent: this.#t(`form.${layout.name}`) });
    const input = this.#input(`general:${layout.name}`, this.model.general[/** @type {keyof CaseModel['general']} */ (layout.name)], layout);
    input.id = id;
    wrapper.append(label, input, this.#note(input));
    return wrapper;
  }

  #renderPlants() {
    const table = /** @type {HTMLTableElement} */ (this.#root.querySelector('#plants'));
    const head = document.createElement('tr');
    head.append(...[this.#t('form.K'), ...PLANT_FIELDS.slice(1).map((layout) => layout.name)].map((text) => Object.assign(document.createElement('th'), { textContent: text, scope: 'col' })));
    const rows = this.model.plants.map((plant, row) => {
      const line = document.createElement('tr');
      for (const layout of PLANT_FIELDS) {
        const cell = document.createElement('td');
        cell.className = 'cell';
        const input = this.#input(`plant:${row}:${layout.name}`, plant[/** @type {keyof typeof plant} */ (layout.name)], layout);
        input.setAttribute('aria-label', this.#t('form.plantField', { field: layout.name === 'K' ? this.#t('form.K') : layout.name, row: row + 1 }));
        cell.append(input, this.#note(input));
        line.append(cell);
      }
      return line;
    });
    table.replaceChildren(head, ...rows);
  }

  #renderLosses() {
    const table = /** @type {HTMLTableElement} */ (this.#root.querySelector('#losses'));
    const plants = this.model.losses.length;
    const head = document.createElement('tr');
    head.append(document.createElement('td'), ...Array.from({ length: plants }, (_, j) => Object.assign(document.createElement('th'), { textContent: `J=${j + 1}`, scope: 'col' })));
    const rows = this.model.losses.map((values, i) => {
      const line = document.createElement('tr');
      line.append(Object.assign(document.createElement('th'), { textContent: `I=${i + 1}`, scope: 'row' }));
      values.forEach((value, j) => {
        const cell = document.createElement('td');
        cell.className = 'cell';
        const input = this.#input(`loss:${i}:${j}`, value, LOSS_FIELD);
        input.setAttribute('aria-label', this.#t('form.cell', { i: i + 1, j: j + 1 }));
        cell.append(input, this.#note(input));
        line.append(cell);
      });
      return line;
    });
    table.replaceChildren(head, ...rows);
  }

  /** @param {string} place @param {string} value @param {FieldLayout} layout */
  #input(place, value, layout) {
    const input = document.createElement('input');
    input.dataset.place = place;
    input.value = value;
    input.style.width = `${layout.width + 2}ch`;
    input.spellcheck = false;
    input.inputMode = layout.kind === 'int' ? 'numeric' : 'decimal';
    return input;
  }

  /** @param {HTMLInputElement} input */
  #note(input) {
    const note = document.createElement('span');
    note.className = 'note';
    note.id = `note-${input.dataset.place?.replace(/:/g, '-')}`;
    input.setAttribute('aria-describedby', note.id);
    return note;
  }

  /** @param {HTMLInputElement} input */
  #typed(input) {
    const place = input.dataset.place;
    if (!place) return;
    const [part, first, second] = place.split(':');
    const value = input.value;
    /** @type {FieldPlace[]} */
    const places = [];
    let restructured = false;
    if (part === 'title') {
      const index = Number(first);
      const bytes = this.#codec.writeTitle(value, index);
      if (bytes === null) this.unencodable.add(index);
      else {
        this.unencodable.delete(index);
        this.model.titles[index] = bytes;
      }
      places.push({ part: 'title', index });
    } else if (part === 'general') {
      restructured = this.#setGeneral(first, value);
      places.push({ part: 'general', name: first });
    } else if (part === 'plant') {
      this.model.plants[Number(first)][/** @type {keyof CaseModel['plants'][number]} */ (second)] = value;
      places.push({ part: 'plant', row: Number(first), name: second });
    } else if (part === 'loss') {
      places.push(...this.#setLoss(Number(first), Number(second), value));
    }
    this.#onChange(places, restructured);
  }

  /** Sets a general field; true when N changed the number of plants. @param {string} name @param {string} value */
  #setGeneral(name, value) {
    this.model.general[/** @type {keyof CaseModel['general']} */ (name)] = value;
    if (name !== 'N') return false;
    const plants = Number(value.trim());
    if (Number.isInteger(plants) && plants >= 1 && plants <= MAX_PLANTS && /^\s*\+?\d+\s*$/.test(value)) return this.#resize(plants);
    return false;
  }

  /** Keeps the plants and the losses already typed; new ones start empty and zero. @param {number} plants */
  #resize(plants) {
    if (plants === this.model.plants.length) return false;
    const model = this.model;
    model.plants = Array.from({ length: plants }, (_, row) => model.plants[row] ?? { K: String(row + 1), PGMIN: '', PGMAX: '', A: '', B: '', C: '' });
    model.losses = Array.from({ length: plants }, (_, i) => Array.from({ length: plants }, (_, j) => model.losses[i]?.[j] ?? '0'));
    this.#renderPlants();
    this.#renderLosses();
    return true;
  }

  /**
   * Sets a loss coefficient, and its mirror while B is kept symmetric.
   * @param {number} i @param {number} j @param {string} value @returns {FieldPlace[]}
   */
  #setLoss(i, j, value) {
    this.model.losses[i][j] = value;
    /** @type {FieldPlace[]} */
    const places = [{ part: 'loss', row: i, column: j }];
    const symmetric = /** @type {HTMLInputElement} */ (this.#root.querySelector('#symmetric')).checked;
    if (!symmetric || i === j) return places;
    this.model.losses[j][i] = value;
    const mirror = /** @type {HTMLInputElement | null} */ (this.#root.querySelector(`[data-place="loss:${j}:${i}"]`));
    if (mirror) mirror.value = value;
    return [...places, { part: 'loss', row: j, column: i }];
  }

  /**
   * Marks the refused fields with their reason and the fields the checker
   * speaks of with its finding; every other field is cleared.
   * @param {Map<string, string>} refusals by place key @param {Map<string, string>} warnings by place key
   */
  showNotes(refusals, warnings) {
    for (const input of this.#root.querySelectorAll('input[data-place]')) {
      const field = /** @type {HTMLInputElement} */ (input);
      const key = field.dataset.place ?? '';
      const note = /** @type {HTMLElement | null} */ (document.getElementById(field.getAttribute('aria-describedby') ?? ''));
      const refusal = refusals.get(key);
      const warning = warnings.get(key);
      field.setAttribute('aria-invalid', refusal ? 'true' : 'false');
      field.classList.toggle('warned', !refusal && warning !== undefined);
      if (!note) continue;
      note.textContent = refusal ?? warning ?? '';
      note.className = `note${refusal ? ' error' : warning ? ' warning' : ''}`;
    }
  }
}
