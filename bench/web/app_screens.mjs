// The screens of bench/AppScreens.h, read from the header itself so that the browser is led to
// each screen by the very script lines the desktop benchmark plays: its string constants (string
// literals and earlier constants joined by +) and the list of { key, route, shown }.
import fs from 'node:fs';
import path from 'node:path';
import { ROOT } from '../../tests/web/harness.mjs';

const HEADER = path.join(ROOT, 'bench/AppScreens.h');

function tokens(text) {
  const found = [];
  const pattern = /\/\/[^\n]*|"((?:[^"\\]|\\.)*)"|([A-Za-z_][A-Za-z_0-9:]*)|([+{},;=])|(\s+)|(.)/gs;
  for (const m of text.matchAll(pattern)) {
    if (m[1] !== undefined) found.push({ string: JSON.parse('"' + m[1] + '"') });
    else if (m[2] !== undefined) found.push({ name: m[2] });
    else if (m[3] !== undefined) found.push({ mark: m[3] });
  }
  return found;
}

// Reads `a + "b" + c` from `at`; answers the text and where it stopped.
function expression(list, at, constants) {
  let text = '';
  for (;;) {
    const token = list[at];
    if (token.string !== undefined) text += token.string;
    else if (token.name !== undefined && constants.has(token.name)) text += constants.get(token.name);
    else throw new Error(`AppScreens.h: cannot read ${JSON.stringify(token)}`);
    at++;
    if (list[at].mark !== '+') return { text, at };
    at++;
  }
}

export function appScreens(header = HEADER) {
  const list = tokens(fs.readFileSync(header, 'utf8'));
  const constants = new Map();
  const screens = [];
  for (let at = 0; at < list.length; at++) {
    // inline const std::string kName = ...;
    if (list[at].name === 'std::string' && list[at + 1]?.name && list[at + 2]?.mark === '=') {
      const { text, at: end } = expression(list, at + 3, constants);
      constants.set(list[at + 1].name, text);
      at = end;
    }
    // The list of screens: { "key", route, "shown" } after `AppScreen> screens = {`.
    if (list[at].name === 'screens' && list[at + 1]?.mark === '=' && list[at + 2]?.mark === '{') {
      at += 3;
      while (list[at].mark === '{') {
        const key = list[at + 1].string;
        const route = expression(list, at + 3, constants);
        const shown = list[route.at + 1].string;
        screens.push({ key, route: route.text, shown });
        at = route.at + 3; // past "shown" and }
        if (list[at].mark === ',') at++;
      }
      return screens;
    }
  }
  throw new Error('AppScreens.h: no list of screens');
}
