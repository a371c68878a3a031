// The page: the case form and its text, the files, the checker at every
// change, the run in the worker with its progress and its stop, the console,
// the report and the plots, in Spanish or English.
import { readCase, writeCase, emptyCase, fieldAt } from './case-columns.js';
import { CaseForm, placeKey } from './case-form.js';
import { RunControl, StoppedError } from './run-control.js';
import { parseFindings } from './checker-findings.js';
import { showCaseText, showRuler } from './text-view.js';
import { parseResults, parseSweep, feasibleSweep } from './results.js';
import { caseUnits, generationFigure, iterationFigure, incrementalCostFigure, sweepFigure } from './plots.js';
import { translate } from './texts.js';

/**
 * @typedef {import('./texts.js').Language} Language
 * @typedef {import('./checker-findings.js').Finding} Finding
 * @typedef {import('./case-columns.js').FieldError} FieldError
 * @typedef {import('./results.js').ResultsRecord} ResultsRecord
 * @typedef {import('./results.js').SweepRow} SweepRow
 */

const SWEEP_STEPS = 20;
const CHECK_DELAY_MS = 150;
const latin1 = new TextDecoder('latin1');
const encoder = new TextEncoder();

/** @param {string} id */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
const nameInput = /** @type {HTMLInputElement} */ (element('case-name'));
const buttons = {
  calculate: /** @type {HTMLButtonElement} */ (element('calculate')),
  stop: /** @type {HTMLButtonElement} */ (element('stop')),
  download: /** @type {HTMLButtonElement} */ (element('download-report')),
};

const state = {
  /** @type {Language} */ language: 'es',
  /** the bytes that run, are checked and saved @type {Uint8Array} */ bytes: new Uint8Array(),
  text: '',
  /** whether the text was written by the form (then its refusals stop a run) */ fromForm: false,
  /** @type {FieldError[]} */ refusals: [],
  /** @type {Finding[]} */ findings: [],
  /** @type {'checking' | 'checked' | 'unavailable'} */ checking: 'checking',
  /** @type {Uint8Array | null} */ report: null,
  /** @type {ResultsRecord | null} */ results: null,
  /** @type {SweepRow[] | null} */ sweep: null,
  resultsUnavailable: false,
  running: false,
  /** @type {{ key: string, values?: Record<string, string | number> }} */ status: { key: 'run.loading' },
};

/** @param {string} key @param {Record<string, string | number>} [values] */
const t = (key, values) => translate(state.language, key, values);

const control = new RunControl();
const checker = new RunControl();
const form = new CaseForm(/** @type {HTMLFormElement} */ (element('case-form')), emptyCase(2), t, () => caseTyped());

/** @param {string} key @param {Record<string, string | number>} [values] */
function setStatus(key, values) {
  state.status = { key, values };
  element('status').textContent = t(key, values);
}

/** The form changed: its text is written again, refusals shown, the checker asked. */
function caseTyped() {
  const { text, errors } = writeCase(form.model);
  state.text = text;
  state.refusals = errors;
  state.fromForm = true;
  if (errors.length === 0) state.bytes = encoder.encode(text);
  caseChanged();
}

/**
 * A case came from a file or an example: the form shows it, the text and
 * the bytes stay exactly as they were.
 * @param {string} name @param {Uint8Array} bytes
 */
function caseOpened(name, bytes) {
  document.body.dataset.opened = String(Number(document.body.dataset.opened ?? 0) + 1);
  nameInput.value = name;
  state.bytes = bytes;
  state.text = latin1.decode(bytes);
  const model = readCase(state.text);
  form.show(model);
  state.refusals = writeCase(model).errors;
  state.fromForm = false;
  state.findings = [];
  state.checking = 'checking';
  showFindingList();
  caseChanged();
}

let checkTimer = 0;
let checkSerial = 0;

function caseChanged() {
  showText();
  showNotes();
  updateButtons();
  clearTimeout(checkTimer);
  // A check still under way for an earlier text is dropped when it answers.
  const serial = ++checkSerial;
  checkTimer = window.setTimeout(() => check(serial), CHECK_DELAY_MS);
}

/** @param {number} serial the change this check is for */
async function check(serial) {
  const reply = await checker.send({ kind: 'check', name: caseName(), bytes: state.bytes }).catch(() => null);
  if (serial !== checkSerial) return;
  state.checking = reply && reply.kind === 'checked' ? 'checked' : 'unavailable';
  state.findings = reply && reply.kind === 'checked' ? parseFindings(reply.findings) : [];
  showText();
  showNotes();
  showFindingList();
}

function showText() {
  showCaseText(element('case-text'), state.text, state.findings);
}

function showFindingList() {
  const list = element('findings');
  list.dataset.state = state.checking;
  const items = state.findings.map((finding) => Object.assign(document.createElement('li'), { textContent: t('text.finding', finding) }));
  const quiet = { checking: 'text.checking', checked: 'text.noFindings', unavailable: 'text.unavailable' }[state.checking];
  if (items.length === 0) items.push(Object.assign(document.createElement('li'), { textContent: t(quiet), className: 'none' }));
  list.replaceChildren(...items);
}

function showNotes() {
  /** @type {Map<string, string>} */
  const refusals = new Map();
  for (const error of state.refusals) {
    const { layout } = error;
    const values = { width: layout.width, min: layout.min ?? '', max: layout.max ?? '' };
    const key = error.problem === 'out_of_range' && layout.max === undefined ? 'problem.at_least' : `problem.${error.problem}`;
    refusals.set(placeKey(error.where), t(key, values));
  }
  /** @type {Map<string, string>} */
  const warnings = new Map();
  const lines = state.text.split('\n');
  for (const finding of state.findings) {
    const place = fieldAt(lines, finding.line, finding.column, form.model.plants.length);
    if (!place) continue;
    const key = placeKey(place);
    warnings.set(key, [warnings.get(key), finding.text].filter(Boolean).join(' · '));
  }
  form.showNotes(refusals, warnings);
}

function updateButtons() {
  const refused = state.fromForm && state.refusals.length > 0;
  buttons.calculate.disabled = state.running || refused;
  buttons.stop.disabled = !state.running;
  buttons.download.disabled = state.report === null;
  if (!state.running && refused) setStatus('run.formErrors');
  else if (!state.running && state.status.key === 'run.formErrors') setStatus('run.ready');
}

/** The base name the program is given: the name field, without blanks at its end. */
function caseName() {
  return nameInput.value.replace(/\s+$/, '');
}

async function calculate() {
  const name = caseName();
  const bytes = state.bytes;
  state.running = true;
  state.report = null;
  state.results = null;
  state.sweep = null;
  state.resultsUnavailable = false;
  updateButtons();
  setStatus('run.running');
  element('console').textContent = '';
  element('stderr').textContent = '';
  delete element('console').dataset.status;
  element('report').textContent = '';
  showPlots();
  try {
    const ran = await control.send({ kind: 'run', name, bytes }, (progress) => {
      setStatus('run.progress', { iterations: progress.iterations, bytes: progress.reportBytes });
    });
    if (ran.kind !== 'ran') return;
    state.report = ran.report;
    element('console').textContent = latin1.decode(ran.console);
    element('stderr').textContent = latin1.decode(ran.stderr);
    element('console').dataset.status = String(ran.status);
    element('report').textContent = ran.report ? latin1.decode(ran.report) : t('report.none');
    element('report').dataset.bytes = String(ran.report?.length ?? 0);
    setStatus('run.done', { ms: ran.runMs.toFixed(1), status: ran.status });
    document.body.dataset.runMs = ran.runMs.toFixed(3);
    state.running = false;
    updateButtons();
    await results(name, bytes);
  } catch (error) {
    if (error instanceof StoppedError) setStatus('run.stopped');
    else setStatus('run.failed', { message: String(error) });
  } finally {
    state.running = false;
    updateButtons();
  }
}

/** The results record, then the sweep, each drawn as it comes. @param {string} name @param {Uint8Array} bytes */
async function results(name, bytes) {
  const recorded = await control.send({ kind: 'results', name, bytes });
  if (recorded.kind !== 'results') return;
  state.results = parseResults(recorded.output);
  state.resultsUnavailable = state.results === null;
  showPlots();
  const range = state.results?.input ? feasibleSweep(state.results.input.plants, SWEEP_STEPS) : null;
  if (range === null) return;
  const swept = await control.send({ kind: 'results', name, bytes, pd: range });
  if (swept.kind !== 'results') return;
  state.sweep = parseSweep(swept.output);
  showPlots();
}

function showPlots() {
  const plots = element('plots');
  const record = state.results;
  plots.dataset.state = state.sweep ? 'swept' : record ? 'drawn' : state.resultsUnavailable ? 'unavailable' : 'empty';
  if (!record || !record.input) {
    const message = state.resultsUnavailable ? 'plots.unavailable' : 'plots.none';
    plots.replaceChildren(Object.assign(document.createElement('p'), { textContent: t(message) }));
    return;
  }
  const units = caseUnits(record.input.IUNIT, t);
  const figures = [generationFigure(record, t, units), incrementalCostFigure(record, t, units)];
  if (record.iterations && record.iterations.kept.length > 0) figures.splice(1, 0, iterationFigure(record, t, units));
  if (state.sweep && state.sweep.length > 0) figures.push(sweepFigure(state.sweep, t, units));
  plots.replaceChildren(...figures);
}

function stop() {
  control.stop();
  state.running = false;
  updateButtons();
  setStatus('run.stopped');
}

/** @param {Uint8Array | string} contents @param {string} fileName */
function download(contents, fileName) {
  const url = URL.createObjectURL(new Blob([/** @type {BlobPart} */ (contents)], { type: 'application/octet-stream' }));
  const link = Object.assign(document.createElement('a'), { href: url, download: fileName });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** The base name of a case file: its name without a final .ZAV, in any case. @param {string} fileName */
function baseName(fileName) {
  return fileName.replace(/\.zav$/i, '');
}

/** @param {File} file */
async function openFile(file) {
  /** @type {HTMLSelectElement} */ (element('examples')).value = '';
  caseOpened(baseName(file.name), new Uint8Array(await file.arrayBuffer()));
}

async function loadExamples() {
  const select = /** @type {HTMLSelectElement} */ (element('examples'));
  const names = /** @type {string[]} */ (await (await fetch('examples/index.json')).json());
  select.append(...names.map((name) => Object.assign(document.createElement('option'), { value: name, textContent: name })));
  select.addEventListener('change', async () => {
    if (!select.value) return;
    const bytes = new Uint8Array(await (await fetch(`examples/${select.value}`)).arrayBuffer());
    caseOpened(baseName(select.value), bytes);
  });
  return names;
}

/** Every fixed text of the page in the current language. */
function applyLanguage() {
  document.documentElement.lang = state.language;
  for (const node of document.querySelectorAll('[data-text]')) {
    const key = /** @type {HTMLElement} */ (node).dataset.text ?? '';
    node.textContent = t(key);
  }
  for (const node of document.querySelectorAll('[data-name]')) {
    node.setAttribute('aria-label', t(/** @type {HTMLElement} */ (node).dataset.name ?? ''));
  }
  element('language').setAttribute('lang', state.language === 'es' ? 'en' : 'es');
  form.setLanguage(t);
  showNotes();
  showFindingList();
  showPlots();
  setStatus(state.status.key, state.status.values);
}

function wire() {
  const input = /** @type {HTMLInputElement} */ (element('open-case'));
  input.addEventListener('change', () => {
    const file = input.files?.[0];
    if (file) openFile(file);
    input.value = '';
  });
  const zone = document.body;
  zone.addEventListener('dragover', (event) => {
    event.preventDefault();
    element('drop-zone').classList.add('dragging');
  });
  zone.addEventListener('dragleave', () => element('drop-zone').classList.remove('dragging'));
  zone.addEventListener('drop', (event) => {
    event.preventDefault();
    element('drop-zone').classList.remove('dragging');
    const file = event.dataTransfer?.files[0];
    if (file) openFile(file);
  });
  element('new-case').addEventListener('click', () => {
    nameInput.value = 'CASO';
    form.show(emptyCase(2));
    caseTyped();
  });
  element('save-case').addEventListener('click', () => download(state.bytes, `${caseName()}.ZAV`));
  buttons.download.addEventListener('click', () => state.report && download(state.report, `${caseName()}.SAL`));
  buttons.calculate.addEventListener('click', calculate);
  buttons.stop.addEventListener('click', stop);
  nameInput.addEventListener('input', () => caseChanged());
  element('language').addEventListener('click', () => {
    state.language = state.language === 'es' ? 'en' : 'es';
    applyLanguage();
  });
}

async function start() {
  const preparing = control.send({ kind: 'prepare', program: 'zav.wasm' });
  checker.send({ kind: 'prepare', program: 'zav-check.wasm' }).catch(() => null);
  wire();
  showRuler(element('ruler'));
  applyLanguage();
  const names = await loadExamples();
  const first = names[0];
  if (first) {
    const bytes = new Uint8Array(await (await fetch(`examples/${first}`)).arrayBuffer());
    caseOpened(baseName(first), bytes);
  }
  document.body.dataset.shownMs = performance.now().toFixed(1);
  const prepared = await preparing;
  document.body.dataset.compileMs = prepared.kind === 'prepared' ? prepared.compileMs.toFixed(1) : '';
  setStatus('run.ready');
  updateButtons();
  document.body.dataset.readyMs = performance.now().toFixed(1);
  document.body.dataset.ready = 'true';
}

start().catch((error) => setStatus('run.failed', { message: String(error) }));
